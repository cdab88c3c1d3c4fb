/*
 * Holds the layout of one XML table and derives its short names from the stored paths. The names
 * are worked out on each call, so they follow changes to the properties.
 */
#include "connections/TXmlTable.h"

TXmlTable::TXmlTable(QObject *parent)
    : TCollectionItem(parent)
    , m_fields(new TXmlFields(this))
{
}

QString TXmlTable::WithoutFolderAndExtension(const QString &Name)
{
    // Stored names may be Windows paths: either separator ends the folder.
    const qsizetype slash = qMax(Name.lastIndexOf(u'/'), Name.lastIndexOf(u'\\'));
    const QString name = Name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "C:\data\orders.old.xml" gives "orders.old". A name without a
    // dot stays whole.
    return dot < 0 ? name : name.left(dot);
}

QString TXmlTable::ShortName() const
{
    return WithoutFolderAndExtension(TableName);
}

QString TXmlTable::SqlName() const
{
    return WithoutFolderAndExtension(FileName);
}

QString TXmlTable::RecordName() const
{
    // "/list/item" gives "item"; without a "/" the search returns -1, so the text is taken from 0,
    // which is all of it.
    return RecordNode.mid(RecordNode.lastIndexOf(u'/') + 1);
}

void TXmlTable::Assign(const TXmlTable &Source)
{
    if (&Source == this)
        return;
    FileName = Source.FileName;
    TableName = Source.TableName;
    Root = Source.Root;
    // Fills this table's own collection; the pointer that Fields() returns stays the same.
    m_fields->Assign(*Source.m_fields);
    RecordNode = Source.RecordNode;
    AttributesAsFields = Source.AttributesAsFields;
    ExpandNodeAsFields = Source.ExpandNodeAsFields;
    ThousandSeparator = Source.ThousandSeparator;
    DecimalSeparator = Source.DecimalSeparator;
    DateFormat = Source.DateFormat;
    EmptyDate = Source.EmptyDate;
    TimeFormat = Source.TimeFormat;
    EmptyTime = Source.EmptyTime;
    DateTimeFormat = Source.DateTimeFormat;
    EmptyDateTime = Source.EmptyDateTime;
    BoolTrue = Source.BoolTrue;
    BoolFalse = Source.BoolFalse;
}
