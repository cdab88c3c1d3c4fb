#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <memory>

class TConnection;
class TDataSet;
class TField;

// The base of the database actions that read rows and run their children
// for them. The current row is readable as action values: the action's
// name, a point and a column name without blanks, and "RecordCount".
class TDbIteratorAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)

public:
    explicit TDbIteratorAction(QObject *owner = nullptr);
    ~TDbIteratorAction() override;

    static QString GetGroup() { return ActionPalette::GroupDatabase; }

    // The script database by its name as written; no template.
    QString Database;

    // Builds the action's dataset, not yet opened; the caller owns it.
    virtual TDataSet *GetDataset() = 0;
    // Called right after the action opened its dataset.
    virtual void AfterOpenDataset(TDataSet *Dataset);

    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override;
    // Frees the design-time dataset, so the next listing reopens it.
    void ResetDesignTimeDataset();

    // The run-time dataset of the last Execute; nullptr before.
    TDataSet *Dataset() const { return FDataset.get(); }

    // The field of the dataset whose name without blanks equals name,
    // letter case aside; the first in field order wins.
    static TField *FindFieldByVarName(const TDataSet *dataset, const QString &name);
    // A field's value for a caller that takes no Null: 0, 0.0 or the empty
    // text by the field's type.
    static Variant NonNullValue(const TField *field);

protected:
    // The script's database connection, opened.
    TConnection *OpenConnection();
    // Frees the previous run-time dataset and takes the new one.
    TDataSet *ReplaceDataset(TDataSet *dataset);
    void FreeDataset();
    // Runs the children once per row, from the current row to the end.
    void RunRowLoop();

private:
    Variant DesignTimeValue(const QString &s);

    std::unique_ptr<TDataSet> FDataset;
    std::unique_ptr<TDataSet> FDesingtimeDataset;
};
