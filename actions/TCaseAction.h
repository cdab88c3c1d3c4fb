#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/WithExpression.h"

// A branch of its parent switch: runs its children when its value equals
// the switch value and no earlier case of the switch ran.
class TCaseAction : public WithExpression<TJuxContainerBase>
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using WithExpression<TJuxContainerBase>::WithExpression;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCase; }
    static int GetImageIndex() { return 143; }

    void Execute() override;
};
