#pragma once

#include "platform/data/TDataSet.h"
#include "report/TqzrDataset.h"

#include <QPointer>

// The report dataset over a database dataset that the host opened (not
// owned; the report dataset forgets it when it is freed). The report run
// starts on the record the dataset stands on and puts it back there at the
// end. Editing is not offered.
class TqzrDBdataset : public TqzrDataset
{
    Q_OBJECT

public:
    explicit TqzrDBdataset(QObject *owner = nullptr);

    void SetDataset(TDataSet *Value) { FDataset = Value; }
    // The database dataset every operation reaches.
    virtual TDataSet *GetDataset() const { return FDataset.data(); }

    // Remembers the current record; the dataset is expected to be open and
    // is neither opened nor moved. Raises "<name>: Dataset not assigned."
    // without one.
    void Open() override;
    // Goes back to the remembered record, ignoring any failure to.
    void Close() override;
    void DoFirst() override;
    void DoLast() override;
    void DoNext() override;
    void DoPrior() override;
    // Ignores letter case.
    bool LocateValues(const QString &KeyFields, const QList<Variant> &KeyValues) override;
    bool GetEof() override;
    bool GetBof() override;
    // True when the field's text is empty.
    bool GetNullValue(const QString &FieldName) override;
    // A Null of a text or memo field reads as the empty text, of a number,
    // date or time field as 0, of a Boolean field as False; other kinds keep
    // Null.
    Variant GetValue(const QString &FieldName) override;
    QString GetDisplayText(const QString &FieldName, const QString &Mask) override;
    // The field's bytes as a picture when an image format recognises them
    // by their content; otherwise Picture stays as it is.
    void GetPicture(QImage &Picture, const QString &FieldName) override;
    // The field's text as lines.
    void GetRTF(QStringList &Destination, const QString &FieldName) override;
    void FillDataTree(std::vector<DataTreeNode> &Tree) override;
    int FieldCount() override;
    QString FieldName(int Index) override;

private:
    TDataSet *Required() const;
    TField *Field(const QString &FieldName) const;

    QPointer<TDataSet> FDataset;
    TBookmark FBookmark;
};

class TqzrReport;

// Makes a report dataset named Name over Dataset, owned by Report, and adds
// it to the report; Dataset stays the caller's.
TqzrDBdataset *AddDBDataset(const QString &Name, TDataSet *Dataset, TqzrReport *Report);
