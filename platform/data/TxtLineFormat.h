#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// How the records of a text table are laid out in its text: where a record
// ends and how a delimited record splits into fields and joins again.
class TxtLineFormat
{
public:
    // The records of a text: each ends at a carriage return, a line feed or
    // both. In a CSV table a line break inside a quoted field belongs to the
    // field.
    static QStringList splitRecords(QStringView text, QChar delimiter, bool csv);
    // The fields of a delimited record, in order; a record has at least one.
    static QStringList splitFields(const QString &record, QChar delimiter, bool csv);
    // One field of a CSV record: quoted, its quotes doubled, when it holds a
    // quote, a comma, the delimiter or a line break.
    static QString quoteField(const QString &text, QChar delimiter);
    // Whether a field of a delimited record without quoting cannot hold text.
    static bool needsQuoting(QStringView text, QChar delimiter);
    // Characters of code 32 or less removed at both ends.
    static QString trimControls(const QString &text);
};
