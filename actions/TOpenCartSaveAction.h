#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/ServiceObjectLink.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TOpenCartObjectAction.h"

// Sends the document of an OpenCart object action back to its shop as a new
// or changed product or manufacturer, or reports an order difference. Its
// own document holds the shop's answer to the last save.
class TOpenCartSaveAction : public TJsonObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "New")
    Q_PROPERTY(TOpenCartObjectAction *OpencartObject READ OpencartObject WRITE SetOpencartObject)
    Q_PROPERTY(bool New MEMBER New)

public:
    using TJsonObjectAction::TJsonObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOpenCartSave; }
    static int GetImageIndex() { return 120; }

    // Empties itself when the object action is freed.
    TOpenCartObjectAction *OpencartObject() const { return m_object.Get(); }
    void SetOpencartObject(TOpenCartObjectAction *Value) { m_object.Set(Value); }
    // POST to the type's path when true, else PUT to path + "/" + the
    // object action's Param.
    bool New = false;

    void Execute() override;
    bool References(const QString &name) override;
    // A sample answer of the shop to a save of the linked object's type.
    QString GetJson() override;

private:
    TOpenCartObjectAction &RequireObject() const;

    ServiceObjectLink<TOpenCartObjectAction> m_object;
};
