/*
 * Reads name=value lines by a linear scan, skipping lines without an equals sign.
 */
#include "actions/NameValueLookup.h"

std::optional<QString> ValueOfName(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Blanks count as part of the name, so "City =Rome" is not found under "City".
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

QStringList NamesOfLines(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0)
            names.append(line.left(equals));
    }
    // Repeated names are kept, though ValueOfName reaches just the first of them.
    return names;
}
