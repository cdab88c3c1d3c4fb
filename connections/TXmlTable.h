#pragma once

#include "connections/TXmlFields.h"
#include "platform/streaming/Collection.h"

#include <QChar>

// One table of an XML-file connection: which file of the folder, which
// node holds the records and which child nodes are records, how attributes
// and nested elements map to columns, the columns, and the number, date
// and Boolean texts of the file.
class TXmlTable : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString Root MEMBER Root)
    Q_PROPERTY(TXmlFields *Fields READ Fields)
    Q_PROPERTY(QString RecordNode MEMBER RecordNode)
    Q_PROPERTY(bool AttributesAsFields MEMBER AttributesAsFields)
    Q_PROPERTY(bool ExpandNodeAsFields MEMBER ExpandNodeAsFields)
    Q_PROPERTY(QChar ThousandSeparator MEMBER ThousandSeparator)
    Q_PROPERTY(QChar DecimalSeparator MEMBER DecimalSeparator)
    Q_PROPERTY(QString DateFormat MEMBER DateFormat)
    Q_PROPERTY(QString EmptyDate MEMBER EmptyDate)
    Q_PROPERTY(QString TimeFormat MEMBER TimeFormat)
    Q_PROPERTY(QString EmptyTime MEMBER EmptyTime)
    Q_PROPERTY(QString DateTimeFormat MEMBER DateTimeFormat)
    Q_PROPERTY(QString EmptyDateTime MEMBER EmptyDateTime)
    Q_PROPERTY(QString BoolTrue MEMBER BoolTrue)
    Q_PROPERTY(QString BoolFalse MEMBER BoolFalse)

public:
    explicit TXmlTable(QObject *parent = nullptr);

    QString FileName;
    QString TableName;
    // "/" + name + "/" + name ... from the top of the document; empty for
    // the document itself (its records are top-level elements).
    QString Root;
    TXmlFields *Fields() const { return m_fields; }
    // Only the part after the last "/" names the records.
    QString RecordNode;
    bool AttributesAsFields = false;
    bool ExpandNodeAsFields = false;
    // Null characters when not set.
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    QString DateFormat;
    QString EmptyDate;
    QString TimeFormat;
    QString EmptyTime;
    QString DateTimeFormat;
    QString EmptyDateTime;
    QString BoolTrue;
    QString BoolFalse;

    // TableName without folder and extension.
    QString ShortName() const;
    // FileName without folder and extension: the table's name in SQL.
    QString SqlName() const;
    // The name of the record nodes: RecordNode after its last "/".
    QString RecordName() const;
    void Assign(const TXmlTable &Source);

    // A file name without folder (either separator) and extension.
    static QString WithoutFolderAndExtension(const QString &Name);

private:
    TXmlFields *m_fields;
};
