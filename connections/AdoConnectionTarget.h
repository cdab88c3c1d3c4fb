#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Where a free connection string leads on this system. Strings written for
// an OLE DB provider are translated: MSDASQL (ODBC itself) loses the
// provider, its "Extended Properties" (when given) being the ODBC string;
// the SQL Server providers (SQLOLEDB, SQLNCLI*, MSOLEDBSQL) become the SQL
// Server kind's ODBC string; Jet and ACE name a spreadsheet or Access file
// that is read into the in-memory engine. A string without a provider is
// an ODBC string as it is. Any other provider raises, naming itself.
struct AdoConnectionTarget
{
    using Items = QList<QPair<QString, QString>>;

    // The ODBC attributes in order (OdbcItems) or the file (FileName).
    bool IsFile = false;
    Items OdbcItems;
    QString FileName;

    static AdoConnectionTarget FromConnectionString(const QString &ConnectionString);

    // The user name and password the ODBC attributes carry (UID or
    // "User ID", PWD or Password); setting them replaces those items, or
    // adds UID and PWD.
    QString UserName() const;
    QString Password() const;
    void SetLogin(const QString &UserName, const QString &Password);

    // The ODBC string, values that need it in braces.
    QString OdbcString() const;
    // The same in the form Qt's ODBC driver passes to the driver manager
    // unchanged: it prefixes "DSN=" to a string without "DRIVER=" or
    // "SERVER=" (and "FILEDSN=" to one holding ".dsn"), so a data source
    // string goes without its leading item name. Raises for a string
    // naming neither a data source nor a driver, and for one holding
    // ".dsn" that is not a file data source.
    QString QtDatabaseName() const;
};
