/*
 * Maps Qt driver names to SQL dialects and quotes identifiers by each dialect's rules. Qualified
 * names are split into parts, each part is quoted if needed, and the parts are joined again with
 * dots. The Quote functions enclose every part not yet quoted, while the Safe functions leave
 * plain identifiers bare. All of them take their quote characters from one place, so splitting,
 * recognising and writing quotes agree. No state is kept.
 */
#include "platform/data/SqlDialect.h"

#include <QStringList>

namespace {

struct Quotes
{
    QChar open;
    QChar close;
};

Quotes quotesOf(TSqlDialect dialect)
{
    switch (dialect) {
    case sdMySQL:
        return {u'`', u'`'};
    case sdMSSQL:
    case sdAccess:
        return {u'[', u']'};
    default:
        return {u'"', u'"'};
    }
}

bool isQuoted(const QString &part, Quotes quotes)
{
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    return part.size() >= 2 && part.front() == quotes.open && part.back() == quotes.close;
}

} // namespace

TSqlDialect SqlDialectForDriver(const QString &driverName)
{
    const QString name = driverName.toUpper();
    // Matches by prefix, so a driver whose name only begins with QSQLITE is treated as SQLite too.
    if (name.startsWith(QLatin1String("QSQLITE")))
        return sdSQLite;
    if (name == QLatin1String("QPSQL"))
        return sdPostgreSQL;
    if (name == QLatin1String("QMYSQL") || name == QLatin1String("QMARIADB"))
        return sdMySQL;
    if (name == QLatin1String("QIBASE"))
        return sdInterbase;
    if (name == QLatin1String("QOCI"))
        return sdOracle;
    // An ODBC driver name ends up here, because it does not tell which server is behind it.
    return sdStandard;
}

QString QuoteIdentifier(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QString inner = name;
    // Only the closing character can end the name early, so the opening one needs no doubling: a]b
    // becomes [a]]b] in square brackets.
    inner.replace(quotes.close, QString(2, quotes.close));
    return quotes.open + inner + quotes.close;
}

namespace {

bool isPlainIdentifier(const QString &name)
{
    // An empty name is not plain, so SafeIdentifier turns it into a pair of quotes instead of
    // leaving a gap in the statement.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        // Digits are accepted from the second character on: t1 is plain, 1t is not. Letters
        // outside ASCII also lead to quoting.
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Declared ahead because the two functions below use it before its definition.
QStringList splitQualified(TSqlDialect dialect, const QString &name);

} // namespace

QString SafeIdentifier(TSqlDialect dialect, const QString &name)
{
    return isPlainIdentifier(name) ? name : QuoteIdentifier(dialect, name);
}

QString SafeQualifiedName(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QStringList parts = splitQualified(dialect, name);
    for (QString &item : parts) {
        // A part that already has its quotes is left untouched; quoting it again would make the
        // quotes part of the name.
        if (!isQuoted(item, quotes))
            item = SafeIdentifier(dialect, item);
    }
    return parts.join(u'.');
}

QString QuoteQualifiedName(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QStringList parts = splitQualified(dialect, name);
    for (QString &item : parts) {
        if (!isQuoted(item, quotes))
            item = QuoteIdentifier(dialect, item);
    }
    return parts.join(u'.');
}

namespace {

// The parts of a qualified name, split at "." outside quotes.
QStringList splitQualified(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QStringList parts;
    QString part;
    bool inQuotes = false;
    for (const QChar c : name) {
        // A quote opens only at the start of a part. In "a.b".c the first dot is therefore inside
        // quotes and the parts are "a.b" and c.
        if (!inQuotes && c == quotes.open && part.isEmpty())
            inQuotes = true;
        else if (inQuotes && c == quotes.close)
            inQuotes = false; // a doubled closing quote re-enters below
        else if (!inQuotes && c == u'.') {
            parts.append(part);
            part.clear();
            continue;
        }
        part += c;
    }
    // The last part has no dot after it. It is added even when empty, so the result holds at least
    // one part.
    parts.append(part);
    return parts;
}

} // namespace

bool FailedStatementAbortsTransaction(TSqlDialect dialect)
{
    return dialect == sdPostgreSQL;
}
