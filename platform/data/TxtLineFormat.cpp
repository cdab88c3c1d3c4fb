/*
 * Cuts a text table into records, cuts a record into fields and quotes fields for writing. Both
 * splitting steps need the same delimiter and csv flag: splitRecords tracks quotes only to find
 * which line breaks end a record, and leaves them in its output for splitFields.
 */
#include "platform/data/TxtLineFormat.h"

#include "core/support/StringUtils.h"

QStringList TxtLineFormat::splitRecords(QStringView text, QChar delimiter, bool csv)
{
    QStringList records;
    qsizetype start = 0;
    bool quoted = false;
    bool fieldStart = true;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (csv) {
            // A quote opens a quoted field only where a field starts; inside
            // one, a doubled quote stands for a quote and a single one closes.
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 < size && text[i + 1] == u'"')
                        ++i;
                    else
                        quoted = false;
                }
                continue;
            }
            if (c == u'"' && fieldStart) {
                quoted = true;
                fieldStart = false;
                continue;
            }
            fieldStart = c == delimiter;
        }
        if (c != u'\r' && c != u'\n')
            continue;
        records.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
        fieldStart = true;
    }
    // A final line break starts no further record, while an empty line between two others gives an
    // empty one: "a\n\nb\n" yields a, an empty record and b.
    if (start < size)
        records.append(text.mid(start).toString());
    return records;
}

QStringList TxtLineFormat::splitFields(const QString &record, QChar delimiter, bool csv)
{
    QStringList fields;
    int pos = 1;
    // The body runs before the test, so an empty record still gives one field; the loop ends once
    // NextToken has moved pos past size() + 1.
    do {
        fields.append(NextToken(record, delimiter, pos, csv));
    } while (pos <= record.size() + 1);
    return fields;
}

bool TxtLineFormat::needsQuoting(QStringView text, QChar delimiter)
{
    for (const QChar c : text) {
        if (c == delimiter || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

QString TxtLineFormat::quoteField(const QString &text, QChar delimiter)
{
    if (!needsQuoting(text, delimiter) && !text.contains(u'"') && !text.contains(u','))
        return text;
    QString quoted = text;
    // Quotes are doubled before the outer pair is added, so a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString TxtLineFormat::trimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    // A text of nothing but such characters leaves first equal to last, which gives an empty
    // string.
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}
