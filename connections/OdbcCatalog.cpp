/*
 * Lists ODBC data sources and drivers and builds the connection string that selects one. Both
 * listings share Names, which owns the environment handle and the loop; each passes a small
 * function that makes its own driver manager call. Failures are not raised: the list simply ends
 * or stays empty.
 */
#include "connections/OdbcCatalog.h"

#include "connections/OdbcConnectionString.h"

#include <sql.h>
#include <sqlext.h>

#include <functional>

namespace {

// One environment handle for the length of a listing.
class OdbcEnvironment
{
public:
    OdbcEnvironment()
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
            // Marks the handle as absent, so the destructor frees nothing and Names returns an
            // empty list.
            m_env = SQL_NULL_HENV;
            return;
        }
        // The version has to be declared before the handle is used; the driver manager refuses the
        // listing calls otherwise.
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~OdbcEnvironment()
    {
        if (m_env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    // A copy would free the same handle a second time.
    OdbcEnvironment(const OdbcEnvironment &) = delete;
    OdbcEnvironment &operator=(const OdbcEnvironment &) = delete;

    SQLHENV handle() const { return m_env; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
};

using NextName = std::function<SQLRETURN(SQLHENV, SQLUSMALLINT, SQLCHAR *, SQLSMALLINT, SQLSMALLINT *)>;

QStringList Names(const NextName &next)
{
    OdbcEnvironment environment;
    QStringList names;
    if (environment.handle() == SQL_NULL_HENV)
        return names;
    SQLCHAR name[512];
    SQLSMALLINT length = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // Both the end of the list and an error stop the loop, and the names read so far are returned.
    while (SQL_SUCCEEDED(next(environment.handle(), direction, name, SQLSMALLINT(sizeof name), &length))) {
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
        // Only the first call asks for the start of the list; asking for it again would return the
        // first name forever.
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

} // namespace

QStringList OdbcDataSources()
{
    return Names([](SQLHENV env, SQLUSMALLINT direction, SQLCHAR *name, SQLSMALLINT size, SQLSMALLINT *length) {
        // The call also fills in a description, which is not used.
        SQLCHAR description[512];
        SQLSMALLINT descriptionLength = 0;
        return SQLDataSources(env, direction, name, size, length, description, SQLSMALLINT(sizeof description),
                              &descriptionLength);
    });
}

QStringList OdbcDrivers()
{
    return Names([](SQLHENV env, SQLUSMALLINT direction, SQLCHAR *name, SQLSMALLINT size, SQLSMALLINT *length) {
        SQLCHAR attributes[1024];
        SQLSMALLINT attributesLength = 0;
        return SQLDrivers(env, direction, name, size, length, attributes, SQLSMALLINT(sizeof attributes),
                          &attributesLength);
    });
}

QString OdbcDataSourceString(const QString &DataSource)
{
    // A name with special characters is quoted: "a;b" gives "DSN={a;b}". An empty name gives an
    // empty string.
    return OdbcConnectionString({{QStringLiteral("DSN"), DataSource}});
}

QString OdbcDriverString(const QString &Driver)
{
    QString inner = Driver;
    // The braces are always written here, so only "}" needs doubling: "A}B" gives
    // "DRIVER={A}}B};".
    inner.replace(u'}', QStringLiteral("}}"));
    return QStringLiteral("DRIVER={") + inner + QStringLiteral("};");
}
