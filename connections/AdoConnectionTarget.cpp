/*
 * Translates an ADO connection string into either a list of ODBC items or the name of a database
 * file, and writes the list out again for ODBC or for Qt. FromConnectionString splits the text and
 * chooses the translation by its Provider item. The login methods then read or change the list in
 * place, so a new login must be set before the text is built. For a file target the list stays
 * empty and only the file name counts.
 */
#include "connections/AdoConnectionTarget.h"

#include "connections/ConnectionItems.h"
#include "connections/ConnectionTexts.h"
#include "connections/OdbcConnectionString.h"
#include "connections/TConnectionMSSQL.h"
#include "core/support/Exception.h"

namespace {

// Compares whole names without regard to case and does not trim, so callers trim where spaces may
// occur.
bool IsOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names)
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps order and repeated names, which matters because the lookups below take the first match.
AdoConnectionTarget::Items OdbcItemsOf(const QList<ConnectionItem> &items)
{
    AdoConnectionTarget::Items result;
    for (const ConnectionItem &item : items)
        result.append({item.Name, item.Value});
    return result;
}

QList<ConnectionItem> WithoutProvider(const QList<ConnectionItem> &items)
{
    QList<ConnectionItem> result;
    for (const ConnectionItem &item : items)
        if (!IsOneOf(item.Name, {"Provider"}))
            result.append(item);
    return result;
}

// Picks out server, database and login under their various names and has TConnectionMSSQL write
// the ODBC text, which is split again to give the same item list as the other targets. Other
// items, such as a timeout, are not carried over.
AdoConnectionTarget SqlServerTarget(const QList<ConnectionItem> &items)
{
    // The first name with a non-empty value wins, so an empty Data Source falls through to Server.
    const auto value = [&](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            const QString found = ConnectionItemValue(items, QLatin1String(name));
            if (!found.isEmpty())
                return found;
        }
        return QString();
    };
    const QString integrated = value({"Integrated Security", "Trusted_Connection"});
    // A missing or different value selects a server login with user and password.
    const bool windows = IsOneOf(integrated.trimmed(), {"SSPI", "true", "yes"});
    const QString text = TConnectionMSSQL::ConnectionString(
        value({"Data Source", "Server", "Address"}), value({"Initial Catalog", "Database"}),
        windows ? TConnectionMSSQL::auWindows : TConnectionMSSQL::auServer,
        value({"User ID", "UID", "User"}), value({"Password", "PWD"}));
    AdoConnectionTarget target;
    target.OdbcItems = OdbcItemsOf(SplitConnectionString(text));
    return target;
}

bool IsUserItem(const QString &name)
{
    return IsOneOf(name, {"UID", "User ID", "User", "UserName"});
}

bool IsPasswordItem(const QString &name)
{
    return IsOneOf(name, {"PWD", "Password"});
}

} // namespace

AdoConnectionTarget AdoConnectionTarget::FromConnectionString(const QString &ConnectionString)
{
    const QList<ConnectionItem> items = SplitConnectionString(ConnectionString);
    const QString provider = ConnectionItemValue(items, QStringLiteral("Provider")).trimmed();
    AdoConnectionTarget target;
    // ADO falls back to its ODBC provider when none is named, so the whole string is taken as ODBC
    // items.
    if (provider.isEmpty()) {
        target.OdbcItems = OdbcItemsOf(items);
        return target;
    }
    // Drops the version after the first dot: SQLOLEDB.1 becomes SQLOLEDB.
    const QString family = provider.section(u'.', 0, 0);
    if (IsOneOf(family, {"MSDASQL"})) {
        // If present, this holds a complete ODBC string of its own and the outer items are
        // ignored, including a login given there.
        const QString extended = ConnectionItemValue(items, QStringLiteral("Extended Properties"));
        target.OdbcItems = OdbcItemsOf(extended.isEmpty() ? WithoutProvider(items)
                                                          : SplitConnectionString(extended));
        return target;
    }
    // SQLNCLI is matched by its start because its version can come before the dot, as in
    // SQLNCLI11.1.
    if (IsOneOf(family, {"SQLOLEDB", "MSOLEDBSQL"}) || family.startsWith(u"SQLNCLI", Qt::CaseInsensitive))
        return SqlServerTarget(items);
    // Tests the full provider name, since the part before the first dot would be just Microsoft.
    if (provider.startsWith(u"Microsoft.Jet.OLEDB", Qt::CaseInsensitive)
        || provider.startsWith(u"Microsoft.ACE.OLEDB", Qt::CaseInsensitive)) {
        target.IsFile = true;
        target.FileName = ConnectionItemValue(items, QStringLiteral("Data Source"));
        return target;
    }
    throw Exception(ConnectionTexts::AdoProviderNotSupported.arg(provider));
}

// Returns the first user item even if it is empty; later ones are not consulted.
QString AdoConnectionTarget::UserName() const
{
    for (const auto &[name, value] : OdbcItems)
        if (IsUserItem(name))
            return value;
    return QString();
}

QString AdoConnectionTarget::Password() const
{
    for (const auto &[name, value] : OdbcItems)
        if (IsPasswordItem(name))
            return value;
    return QString();
}

// The first user and password items get the new values, repeats are emptied so no old login
// survives, and missing ones are appended. UID=a;User=b with x and y becomes UID=x;User=;PWD=y.
void AdoConnectionTarget::SetLogin(const QString &UserName, const QString &Password)
{
    bool userSet = false;
    bool passwordSet = false;
    for (auto &[name, value] : OdbcItems) {
        if (IsUserItem(name)) {
            value = userSet ? QString() : UserName;
            userSet = true;
        } else if (IsPasswordItem(name)) {
            value = passwordSet ? QString() : Password;
            passwordSet = true;
        }
    }
    if (!userSet)
        OdbcItems.append({QStringLiteral("UID"), UserName});
    if (!passwordSet)
        OdbcItems.append({QStringLiteral("PWD"), Password});
}

QString AdoConnectionTarget::OdbcString() const
{
    return OdbcConnectionString(OdbcItems);
}

// Qt's ODBC driver puts FILEDSN= before a name containing .dsn, takes one containing DRIVER= or
// SERVER= as it is, and puts DSN= before the rest. The tests below follow that order, so the
// source name is moved to the front without its keyword.
QString AdoConnectionTarget::QtDatabaseName() const
{
    const QString text = OdbcString();
    const auto named = [&](const char *name) {
        for (const auto &[item, value] : OdbcItems)
            if (IsOneOf(item, {name}) && !value.isEmpty())
                return true;
        return false;
    };
    Items rest;
    QString leading;
    // A file source takes precedence; a DSN item beside it then stays among the rest.
    const char *leadingName = named("FILEDSN") ? "FILEDSN" : "DSN";
    for (const auto &[name, value] : OdbcItems) {
        if (leading.isEmpty() && IsOneOf(name, {leadingName}) && !value.isEmpty())
            leading = value;
        else
            rest.append({name, value});
    }
    if (text.contains(QStringLiteral(".dsn"), Qt::CaseInsensitive)) {
        // A .dsn anywhere, even inside another value, makes Qt add FILEDSN=, which would be wrong
        // without a file source.
        if (!named("FILEDSN"))
            throw Exception(ConnectionTexts::AdoDsnSuffix);
        // The placeholder name lets OdbcConnectionString write the value by its usual rules;
        // mid(2) then removes the X and the equals sign.
        rest.prepend({QStringLiteral("X"), leading});
        return OdbcConnectionString(rest).mid(2);
    }
    if (text.contains(QStringLiteral("DRIVER="), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("SERVER="), Qt::CaseInsensitive))
        return text;
    if (leading.isEmpty())
        throw Exception(ConnectionTexts::AdoNoSource);
    // DSN=Sales;UID=a becomes Sales;UID=a, and Qt puts DSN= back in front.
    rest.prepend({QStringLiteral("X"), leading});
    return OdbcConnectionString(rest).mid(2);
}
