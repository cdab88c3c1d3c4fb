/*
 * Scans a statement once from left to right and replaces named parameters with positional marks.
 * At each position it either skips a whole stretch that cannot hold a parameter, takes a
 * parameter, or copies one character. The skip helpers return the index just past their stretch,
 * and the main loop copies everything up to there unchanged. Names are collected in the order of
 * the marks, so the nth name belongs to the nth mark the scan inserted.
 */
#include "platform/data/SqlParameters.h"

namespace {

bool isNameChar(QChar c)
{
    // Letters and digits of any script count, and a digit may come first, so :1 is a parameter
    // named 1.
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past the closing quote of text opened at from; a doubled
// closing quote stays inside. Unterminated text runs to the end.
qsizetype skipQuoted(const QString &sql, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // In 'it''s' the doubled quote is stepped over as a pair and the text ends at the last
            // quote. Square brackets are exempt and end at the first "]".
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// A PostgreSQL dollar-quoted text: $$...$$ or $tag$...$tag$. Answers from
// unchanged when the "$" opens no such text.
qsizetype skipDollarQuoted(const QString &sql, qsizetype from)
{
    qsizetype i = from + 1;
    // A tag may not begin with a digit, which keeps $1 from opening a quoted text.
    while (i < sql.size() && isNameChar(sql[i]) && !(i == from + 1 && sql[i].isDigit()))
        ++i;
    if (i >= sql.size() || sql[i] != u'$')
        return from;
    // The tag includes both dollar signs, so the closing one must match exactly; for $$ it is just
    // those two characters.
    const QString tag = sql.mid(from, i - from + 1);
    const qsizetype end = sql.indexOf(tag, i + 1);
    return end < 0 ? sql.size() : end + tag.size();
}

} // namespace

QStringList ParsedSql::UniqueNames() const
{
    QStringList unique;
    for (const QString &name : Names) {
        // The first spelling is kept: Id, ID, Name gives Id, Name.
        if (!unique.contains(name, Qt::CaseInsensitive))
            unique.append(name);
    }
    return unique;
}

ParsedSql ParseSqlParameters(const QString &sql)
{
    ParsedSql result;
    result.Text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // At the end of the text this is a null character, which matches none of the tests below,
        // so they need no bounds check.
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        qsizetype end = i;
        if (c == u'\'' || c == u'"' || c == u'`')
            end = skipQuoted(sql, i, c);
        else if (c == u'[')
            end = skipQuoted(sql, i, u']');
        else if (c == u'-' && next == u'-')
            end = sql.indexOf(u'\n', i) < 0 ? sql.size() : sql.indexOf(u'\n', i);
        else if (c == u'/' && next == u'*')
            end = sql.indexOf(QLatin1String("*/"), i + 2) < 0 ? sql.size()
                                                              : sql.indexOf(QLatin1String("*/"), i + 2) + 2;
        else if (c == u'$')
            end = skipDollarQuoted(sql, i);
        else if (c == u':' && next == u':') {
            // The whole run of colons is consumed. Otherwise the second colon of x::int would
            // start a parameter named int.
            end = i + 2;
            while (end < sql.size() && sql[end] == u':')
                ++end;
        } else if (c == u':' && isNameChar(next)) {
            qsizetype nameEnd = i + 1;
            while (nameEnd < sql.size() && isNameChar(sql[nameEnd]))
                ++nameEnd;
            // The colon is left out: in "a = :id" it stands at 4 and the name ends at 7, so two
            // characters are taken from 5.
            result.Names.append(sql.mid(i + 1, nameEnd - i - 1));
            result.Text += u'?';
            i = nameEnd;
            continue;
        }
        // No stretch was recognised, or the "$" opened no quoted text. Advancing by one character
        // keeps the loop moving.
        if (end <= i)
            end = i + 1;
        result.Text += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return result;
}
