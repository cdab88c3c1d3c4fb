#pragma once

#include "platform/data/TTxtFields.h"
#include "platform/data/TqzTxtDataset.h"
#include "platform/streaming/Collection.h"

#include <QString>

// A memory table of a report: a table the report defines itself and its
// script fills. Its records live in a text dataset of its own in memory
// mode (no file), fixed-width; its field definitions are that dataset's.
class TqzrMemTable : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TTxtFields *Fields READ Fields)

public:
    Q_INVOKABLE explicit TqzrMemTable(QObject *parent = nullptr);
    ~TqzrMemTable() override;

    QString Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    TTxtFields *Fields() const { return &FTable->TxtFields(); }
    // Copies the definitions (the table must be closed).
    void SetFields(const TTxtFields &Value);
    TqzTxtDataset *Table() const { return FTable; }

    // Copies the name and the field definitions.
    void Assign(const TqzrMemTable &Source);

private:
    QString FName;
    TqzTxtDataset *FTable;
};
