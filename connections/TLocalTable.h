#pragma once

#include "connections/TFieldDefCollection.h"
#include "platform/streaming/Collection.h"

// One table of a local-table connection: its name and its columns, kept
// with the script. Its rows live in the connection's in-memory database
// while that is open.
class TLocalTable : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(TFieldDefCollection *FieldDefs READ FieldDefs)

public:
    explicit TLocalTable(QObject *parent = nullptr);

    QString TableName;
    TFieldDefCollection *FieldDefs() const { return m_fieldDefs; }

private:
    TFieldDefCollection *m_fieldDefs;
};
