#pragma once

#include "connections/TXmlTable.h"
#include "platform/streaming/Collection.h"

// The tables of an XML-file connection, in the order they were added.
class TXmlTables : public TCollection
{
    Q_OBJECT

public:
    explicit TXmlTables(QObject *owner = nullptr);

    TXmlTable *Add();
    TXmlTable *GetItem(int Index) const;
    // The table whose TableName, without folder and extension, equals Name
    // ignoring case; raises "Table <Name> doesn't exists." when none does.
    TXmlTable *TableByName(const QString &Name) const;
    // Replaces every table by copies of Source's.
    void Assign(const TXmlTables &Source);
};
