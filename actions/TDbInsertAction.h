#pragma once

#include "actions/TDbOperationAction.h"
#include "actions/WrittenRowsDataSet.h"

#include <memory>

// Inserts one row into a table: each line names a column and the template
// of its value. The row as the database stored it (a generated key, the
// defaults of the columns not named) stays readable as the action's values
// until the next run.
class TDbInsertAction : public TDbOperationAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "NullIfEmptyString")
    Q_PROPERTY(QStringList AddFields READ AddFields WRITE SetAddFields)
    Q_PROPERTY(bool NullIfEmptyString MEMBER NullIfEmptyString)

public:
    using TDbOperationAction::TDbOperationAction;
    ~TDbInsertAction() override;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbInsert; }
    static int GetImageIndex() { return 147; }

    QStringList AddFields() const { return m_addFields; }
    void SetAddFields(const QStringList &Value) { m_addFields = Value; }
    bool NullIfEmptyString = false;

    // The written row; nullptr before the first run.
    const WrittenRowsDataSet *Dataset() const { return FDataset.get(); }

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void DebugInfo(QStringList &sl) override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_addFields;
    std::unique_ptr<WrittenRowsDataSet> FDataset;
};
