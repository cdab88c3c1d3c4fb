#pragma once

#include "platform/streaming/Collection.h"

#include <QString>

#include <memory>

class TDataSet;

// One database dataset of a report action: its name inside the report, the
// script database it reads (as written) and the template of its query. The
// dataset opened for one report run belongs to the item.
class TReportDataset : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)

public:
    Q_INVOKABLE explicit TReportDataset(QObject *parent = nullptr);
    ~TReportDataset() override;

    QString Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    QString Database() const { return FDatabase; }
    void SetDatabase(const QString &Value) { FDatabase = Value; }
    QString SQL() const { return FSQL; }
    void SetSQL(const QString &Value) { FSQL = Value; }

    // The dataset of the present run; nullptr outside one.
    TDataSet *Dataset() const { return FDataset.get(); }
    void SetDataset(std::unique_ptr<TDataSet> Value);
    // Closes and frees the dataset of the run, when there is one.
    void FreeDataset();

    // Copies the three settings.
    void Assign(const TReportDataset &Source);

private:
    QString FName;
    QString FDatabase;
    QString FSQL;
    std::unique_ptr<TDataSet> FDataset;
};

// The database datasets of a report action, in their order.
class TReportDatasets : public TCollection
{
    Q_OBJECT

public:
    explicit TReportDatasets(QObject *owner = nullptr);

    TReportDataset *Add();
    TReportDataset *GetItem(int Index) const;
    // Copies Value into the item at Index.
    void SetItem(int Index, const TReportDataset &Value);
    // The first item whose Name equals Name ignoring case; nullptr when none.
    TReportDataset *Find(const QString &Name) const;
    // Makes this collection a copy of Source, item by item.
    void Assign(const TReportDatasets &Source);
};
