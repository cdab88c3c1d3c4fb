#pragma once

#include "report/TqzrDataset.h"
#include "report/TqzrMemTable.h"

#include <QPointer>

// The report dataset over a memory table: every operation goes to the
// table's text dataset. Closing empties the table, so a memory table starts
// empty on every run.
class TqzrMemDataset : public TqzrDataset
{
    Q_OBJECT

public:
    explicit TqzrMemDataset(QObject *owner = nullptr);

    // The table read (not owned; forgotten when it goes).
    TqzrMemTable *Dataset() const { return FDataset.data(); }
    void SetDataset(TqzrMemTable *Value) { FDataset = Value; }

    void Open() override;
    void Close() override;
    void DoFirst() override;
    void DoLast() override;
    void DoNext() override;
    void DoPrior() override;
    void DoInsert() override;
    void DoEdit() override;
    void DoDelete() override;
    void DoPost() override;
    void DoCancel() override;
    // KeyFields names one field, or several separated by ";"; ascending.
    void DoSort(const QString &KeyFields) override;
    void DoSetValue(const QString &FieldName, const Variant &Value) override;
    // A text switches the filter on with it; an empty text switches it off.
    void DoSetFilter(const QString &Filter) override;
    // Ignores letter case.
    bool LocateValues(const QString &KeyFields, const QList<Variant> &KeyValues) override;
    bool GetEof() override;
    bool GetBof() override;
    bool GetNullValue(const QString &FieldName) override;
    Variant GetValue(const QString &FieldName) override;
    QString GetDisplayText(const QString &FieldName, const QString &Mask) override;
    // The dataset node and one node per field definition (image 1).
    void FillDataTree(std::vector<DataTreeNode> &Tree) override;

private:
    TqzTxtDataset *Table() const;

    QPointer<TqzrMemTable> FDataset;
};
