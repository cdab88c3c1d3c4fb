/*
 * Types a generic collection as TXmlTable: the factory passed to the base makes each item one,
 * which the static casts rely on.
 */
#include "connections/TXmlTables.h"

#include "connections/ConnectionTexts.h"
#include "core/support/Exception.h"

TXmlTables::TXmlTables(QObject *owner)
    : TCollection([] { return new TXmlTable; }, owner)
{
}

TXmlTable *TXmlTables::Add()
{
    return static_cast<TXmlTable *>(add());
}

TXmlTable *TXmlTables::GetItem(int Index) const
{
    return static_cast<TXmlTable *>(item(Index));
}

TXmlTable *TXmlTables::TableByName(const QString &Name) const
{
    for (int i = 0; i < count(); ++i) {
        if (GetItem(i)->ShortName().compare(Name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    throw Exception(ConnectionTexts::XmlTableMissing.arg(Name));
}

void TXmlTables::Assign(const TXmlTables &Source)
{
    // Self-assignment has to stop here, because clear() would empty Source before the loop could
    // copy it.
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i)
        Add()->Assign(*Source.GetItem(i));
}
