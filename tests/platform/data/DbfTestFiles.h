#pragma once

#include "platform/data/TDBFTable.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Small helpers of the dBASE table tests: raw table bytes built by hand,
// files written and read, and every row of a table as text.
namespace DbfTestFiles {

struct Column
{
    QByteArray Name;
    char Type;
    int Length;
    int Decimals = 0;
    int SubType = 0;
};

// A table file: header, descriptors, 0x0D, the records (each given without
// its deletion flag, "*" first for a deleted one, else " " is added), 0x1A.
inline QByteArray Table(quint8 Version, const QList<Column> &Columns, const QList<QByteArray> &Records)
{
    int recordSize = 1;
    for (const Column &c : Columns)
        recordSize += c.Length;
    QByteArray bytes(32, '\0');
    bytes[0] = char(Version);
    bytes[1] = char(120);
    bytes[2] = 11;
    bytes[3] = 18;
    const int count = int(Records.size());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((count >> (8 * i)) & 0xFF);
    const int headerSize = 32 + 32 * int(Columns.size()) + 1;
    bytes[8] = char(headerSize & 0xFF);
    bytes[9] = char(headerSize >> 8);
    bytes[10] = char(recordSize & 0xFF);
    bytes[11] = char(recordSize >> 8);
    for (const Column &c : Columns) {
        QByteArray d(32, '\0');
        d.replace(0, c.Name.size(), c.Name);
        d[11] = c.Type;
        d[16] = char(c.Length);
        d[17] = char(c.Decimals);
        d[24] = char(c.SubType);
        bytes += d;
    }
    bytes += '\r';
    for (const QByteArray &r : Records) {
        QByteArray record = r.startsWith('*') ? r : ' ' + r;
        record.resize(recordSize, ' ');
        bytes += record;
    }
    bytes += '\x1A';
    return bytes;
}

inline void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Bytes);
}

inline QByteArray Read(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every shown row's values as text joined by "|", Null as "~".
inline QStringList Rows(TDataSet &Data)
{
    QStringList rows;
    Data.First();
    while (!Data.IsEmpty()) {
        QStringList values;
        for (int i = 0; i < Data.FieldCount(); ++i) {
            const Variant value = Data.Fields(i)->Value();
            values.append(value.isNull() ? QStringLiteral("~") : value.toText());
        }
        rows.append(values.join(u'|'));
        Data.Next();
        if (Data.Eof())
            break;
    }
    return rows;
}

} // namespace DbfTestFiles
