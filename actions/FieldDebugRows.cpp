/*
 * Lays out name=value lines as text columns: each line is split, its value expanded through the
 * script, and the cells joined into one padded row.
 */
#include "actions/FieldDebugRows.h"

#include "actions/ActionTexts.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/StringUtils.h"

namespace {

constexpr int columnWidth = 30;

// Cells follow each other with no separator, so the padding alone keeps the columns apart.
QString row(const QStringList &cells)
{
    QString text;
    for (const QString &cell : cells)
        text += PadStr(cell, u' ', columnWidth, psRight);
    return text;
}

} // namespace

NameValueLine SplitNameValueLine(const QString &line)
{
    // Later equals signs stay in the value: "a=b=c" gives "a" and "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {line, QString()};
    return {line.left(equals), line.mid(equals + 1)};
}

QStringList FieldDebugRows(TJuxtornScript *project, const QStringList &header, const QStringList &lines,
                           const std::function<QStringList(const QString &name)> &extraCells)
{
    QStringList rows{QString(), ActionTexts::DebugFields, row(header)};
    for (const QString &text : lines) {
        const NameValueLine line = SplitNameValueLine(text);
        const QString expanded
            = line.Value.isEmpty() ? QString() : project->GetVarText(line.Value, nfaIgnore);
        // For the columns to line up, extraCells must give one cell for each header column between
        // the name and the expanded value.
        rows.append(row(QStringList{line.Name} + extraCells(line.Name) + QStringList{expanded, line.Value}));
    }
    return rows;
}
