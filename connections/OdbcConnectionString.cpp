/*
 * Joins name=value pairs with semicolons, quoting values where needed. Attribute names are written
 * as given, and there is no semicolon at the end.
 */
#include "connections/OdbcConnectionString.h"

#include <QStringList>

namespace {

QString OdbcValue(const QString &value)
{
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')
                       && !value.contains(u'=') && value.trimmed() == value;
    if (plain)
        return value;
    QString inner = value;
    // Doubling keeps an inner brace from ending the value: "a}b" becomes "{a}}b}".
    inner.replace(u'}', QStringLiteral("}}"));
    return u'{' + inner + u'}';
}

} // namespace

QString OdbcConnectionString(const QList<QPair<QString, QString>> &attributes)
{
    QStringList parts;
    for (const auto &[name, value] : attributes) {
        if (!value.isEmpty())
            parts.append(name + u'=' + OdbcValue(value));
    }
    return parts.join(u';');
}
