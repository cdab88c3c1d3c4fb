/*
 * A container with nothing of its own but its palette entry: description, group, help and image.
 * Running the children is left wholly to the inherited Execute, with no condition, value or state
 * added.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Bundles actions: running it runs its children.
class TGroupAction : public TJuxContainerBase
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpGroup; }
    static int GetImageIndex() { return 0; }
};
