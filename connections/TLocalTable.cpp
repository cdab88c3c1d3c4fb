/*
 * Creates each table together with its own column collection.
 */
#include "connections/TLocalTable.h"

TLocalTable::TLocalTable(QObject *parent)
    : TCollectionItem(parent)
    , m_fieldDefs(new TFieldDefCollection(this))
{
}
