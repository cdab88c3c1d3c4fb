#pragma once

#include "core/values/Variant.h"
#include "platform/streaming/Component.h"
#include "report/DataTreeNode.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QImage;
class TqzrReport;

// A cursor of a report over records: bands and elements read their records
// only through it. The virtual operations are the cursor's contract; this
// base raises for each that a kind of dataset must give. The public
// operations without "Do"/"Get" are the report's and the report script's way
// in: moving the cursor lets the report variables bound to the dataset take
// the new record's values.
class TqzrDataset : public TComponent
{
    Q_OBJECT

public:
    explicit TqzrDataset(QObject *owner = nullptr);
    ~TqzrDataset() override;

    // The report whose list holds the dataset.
    TqzrReport *Report() const;
    void SetReport(TqzrReport *Value);

    virtual void Open();
    virtual void Close();
    virtual void DoFirst();
    virtual void DoLast();
    virtual void DoNext();
    virtual void DoPrior();
    virtual void DoInsert();
    virtual void DoEdit();
    virtual void DoDelete();
    virtual void DoPost();
    virtual void DoCancel();
    virtual void DoSort(const QString &KeyFields);
    virtual void DoSetValue(const QString &FieldName, const Variant &Value);
    virtual void DoSetFilter(const QString &Filter);
    virtual bool LocateValues(const QString &KeyFields, const QList<Variant> &KeyValues);
    virtual bool GetEof();
    virtual bool GetBof();
    virtual bool GetNullValue(const QString &FieldName);
    virtual Variant GetValue(const QString &FieldName);
    virtual QString GetDisplayText(const QString &FieldName, const QString &Mask);
    virtual void GetPicture(QImage &Picture, const QString &FieldName);
    virtual void GetRTF(QStringList &Destination, const QString &FieldName);
    // Adds a top-level node named like the dataset, image 0.
    virtual void FillDataTree(std::vector<DataTreeNode> &Tree);
    virtual void TreeExpanding(DataTreeNode &Node);
    virtual int FieldCount();
    virtual QString FieldName(int Index);
    // Copies the values and answers LocateValues.
    virtual bool Locate(const QString &KeyFields, const QList<Variant> &KeyValues);

    void First();
    void Last();
    void Next();
    void Prior();
    // The report's variables bound to this dataset take the current record.
    void Scroll();
    bool Eof() { return GetEof(); }
    bool Bof() { return GetBof(); }
    bool NullValue(const QString &Name) { return GetNullValue(Name); }
    Variant Value(const QString &FieldName) { return GetValue(FieldName); }
    QString DisplayText(const QString &FieldName, const QString &Mask) { return GetDisplayText(FieldName, Mask); }
    void Insert() { DoInsert(); }
    void Edit() { DoEdit(); }
    void Delete() { DoDelete(); }
    void Post() { DoPost(); }
    void Cancel() { DoCancel(); }
    void Sort(const QString &KeyFields) { DoSort(KeyFields); }
    void SetValue(const QString &FieldName, const Variant &Value) { DoSetValue(FieldName, Value); }
    void SetFilter(const QString &Filter) { DoSetFilter(Filter); }

private:
    QPointer<TqzrReport> FReport;
};
