#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/JsonObjectLink.h"
#include "actions/TJSONValues.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TJuxActionBase.h"

// Offers the values found at the paths of its items in the document of a
// JSON object action, looked up when they are asked for.
class TJsonReadAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TJsonObjectAction *JsonObject READ JsonObject WRITE SetJsonObject)
    Q_PROPERTY(TJSONValues *Values READ Values CONSTANT)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpJsonRead; }
    static int GetImageIndex() { return 121; }

    TJsonObjectAction *JsonObject() const { return m_link.Get(); }
    void SetJsonObject(TJsonObjectAction *Value) { m_link.Set(Value); }
    TJSONValues *Values() const { return m_values; }

    // Values are read when asked for, in the document's state at that time.
    void Execute() override {}
    // The member at the path of the item whose value name is s.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    // Builds the linked object's document when it has none yet.
    void PrepareDesignTimeValue() override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    JsonObjectLink m_link;
    TJSONValues *m_values = new TJSONValues(this);
};
