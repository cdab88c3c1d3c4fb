#pragma once

#include "actions/TDbOperationAction.h"

// Deletes the one row of a table whose columns equal the key values; no
// row or several rows delete nothing and fail.
class TDbDeleteAction : public TDbOperationAction
{
    Q_OBJECT
    Q_PROPERTY(QStringList KeyFields READ KeyFields WRITE SetKeyFields)

public:
    using TDbOperationAction::TDbOperationAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbDelete; }
    static int GetImageIndex() { return 148; }

    QStringList KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QStringList &Value) { m_keyFields = Value; }

    void Execute() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_keyFields;
};
