#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/ServiceObjectLink.h"
#include "actions/TFortnoxObjectAction.h"
#include "actions/TXmlObjectAction.h"

// Sends the XML document of an accounting service object action back to
// the service, as a new object (POST) or as an update of the object its
// Param names (PUT), with that action's tokens. Its own document holds the
// service's answer to the last save.
class TFortnoxSaveAction : public TXmlObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "New")
    Q_PROPERTY(TFortnoxObjectAction *FortnoxObject READ FortnoxObject WRITE SetFortnoxObject)
    Q_PROPERTY(bool New MEMBER New)

public:
    using TXmlObjectAction::TXmlObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFortnoxSave; }
    static int GetImageIndex() { return 118; }

    // Empties itself when the object action is freed.
    TFortnoxObjectAction *FortnoxObject() const { return m_object.Get(); }
    void SetFortnoxObject(TFortnoxObjectAction *Value) { m_object.Set(Value); }
    bool New = false;

    void Execute() override;
    // Sample values never send: a save changes the service's data.
    void PrepareDesignTimeValue() override {}

    // The relative path a save of that object type goes to ("orders");
    // empty for the types that cannot be saved.
    static QString SavePath(TFortnoxObjectAction::TFortnoxObject type);

private:
    ServiceObjectLink<TFortnoxObjectAction> m_object;
};
