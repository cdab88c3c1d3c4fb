#pragma once

#include "actions/DbActionRules.h"
#include "actions/TDbOperationAction.h"
#include "actions/WrittenRowsDataSet.h"

#include <memory>

class TableRowWriter;

// Updates the rows of a table whose columns equal the key values: one row,
// or with MultiUpdate every selected row. The values are resolved anew for
// each row, so a template may read the row being updated through the
// action's own values. The rows as the database stored them stay readable
// until the next run. Nothing is rolled back: when the third row fails, the
// first two stay updated.
class TDbUpdateAction : public TDbOperationAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "MultiUpdate, NullIfEmptyString")
    Q_PROPERTY(QStringList KeyFields READ KeyFields WRITE SetKeyFields)
    Q_PROPERTY(QStringList UpdateFields READ UpdateFields WRITE SetUpdateFields)
    Q_PROPERTY(bool MultiUpdate MEMBER MultiUpdate)
    Q_PROPERTY(bool NullIfEmptyString MEMBER NullIfEmptyString)

public:
    using TDbOperationAction::TDbOperationAction;
    ~TDbUpdateAction() override;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbUpdate; }
    static int GetImageIndex() { return 151; }

    QStringList KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QStringList &Value) { m_keyFields = Value; }
    QStringList UpdateFields() const { return m_updateFields; }
    void SetUpdateFields(const QStringList &Value) { m_updateFields = Value; }
    bool MultiUpdate = false;
    bool NullIfEmptyString = false;

    // The selected rows, the written ones as stored; nullptr before the
    // first run.
    const WrittenRowsDataSet *Dataset() const { return FDataset.get(); }

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void DebugInfo(QStringList &sl) override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    void SelectRows(TConnection *connection, const TableProbe &probe);
    // Designer: the first selected row's values of the updated columns.
    void RecordOldValues();
    void UpdateCurrentRow(TableRowWriter &writer);

    QStringList m_keyFields;
    QStringList m_updateFields;
    std::unique_ptr<WrittenRowsDataSet> FDataset;
    QList<NameValueLine> FOldValues;
};
