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
    return part.size() >= 2 && part.front() == quotes.open && part.back() == quotes.close;
}

} // namespace

TSqlDialect SqlDialectForDriver(const QString &driverName)
{
    const QString name = driverName.toUpper();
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
    return sdStandard;
}

QString QuoteIdentifier(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QString inner = name;
    inner.replace(quotes.close, QString(2, quotes.close));
    return quotes.open + inner + quotes.close;
}

QString QuoteQualifiedName(TSqlDialect dialect, const QString &name)
{
    const Quotes quotes = quotesOf(dialect);
    QStringList parts;
    QString part;
    bool inQuotes = false;
    for (const QChar c : name) {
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
    parts.append(part);
    for (QString &item : parts) {
        if (!isQuoted(item, quotes))
            item = QuoteIdentifier(dialect, item);
    }
    return parts.join(u'.');
}

bool FailedStatementAbortsTransaction(TSqlDialect dialect)
{
    return dialect == sdPostgreSQL;
}
