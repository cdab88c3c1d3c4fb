/*
 * Writes connection settings to component text and reads them back, to fix which settings appear,
 * under which names and in what order. A small holder component publishes the connection as a
 * nested object, so a setting becomes a line such as Connection.Port under the object Db. The
 * suite set-up registers the holder and the connection kinds before either direction is used. The
 * holder owns the connection handed to it, so a connection must not be touched once its holder is
 * gone.
 */
#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionMSSQL.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"

#include <gtest/gtest.h>

// How a script stores a server kind: its settings nested under the
// database that holds the connection.

namespace {

class TServerDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionUni *Connection READ Connection)

public:
    // The object name matches the "object Db" line of the texts read below. The default argument
    // lets the class be constructed without a connection, and then there is nothing to take
    // ownership of.
    explicit TServerDatabaseHolder(TConnectionUni *connection = nullptr)
        : m_connection(connection)
    {
        setObjectName("Db");
        if (m_connection)
            m_connection->setParent(this);
    }
    TConnectionUni *Connection() const { return m_connection; }

private:
    TConnectionUni *m_connection;
};

// The connection is deleted with the holder on return, so it must be heap-allocated and not used
// afterwards. This is why the port check below needs a second object.
QString Written(TConnectionUni *connection)
{
    TServerDatabaseHolder holder(connection);
    QStringList text;
    WriteComponentToText(&holder, text);
    return text.join('\n');
}

class ServerKindStoredFormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ClassRegistry::registerClass<TServerDatabaseHolder>();
        RegisterConnections();
    }
};

TEST_F(ServerKindStoredFormTest, AlwaysWrittenDefaultsAndTheStoredPassword)
{
    auto *ms = new TConnectionMSSQL;
    ms->SetServer("sql1");
    ms->SetPassword("s3cret");
    const QString text = Written(ms);
    EXPECT_TRUE(text.contains("Connection.SavePassword = False")) << text.toStdString();
    EXPECT_TRUE(text.contains("Connection.Authentication = auServer")) << text.toStdString();
    EXPECT_TRUE(text.contains("Connection.Password = 'EncPwd:")) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret"));
    // The full "Connection.Password" is searched for because "Password" alone would already match
    // inside SavePassword.
    EXPECT_LT(text.indexOf("SavePassword"), text.indexOf("Connection.Password"));
    EXPECT_LT(text.indexOf("Connection.Password"), text.indexOf("Connection.Server"));

    auto *pg = new TConnectionPostgre;
    EXPECT_FALSE(Written(pg).contains("Port"));
    auto *pg2 = new TConnectionPostgre;
    // The default port 5432 leaves no Port line, while the differing 5433 gets one.
    pg2->SetPort(5433);
    EXPECT_TRUE(Written(pg2).contains("Connection.Port = 5433"));

    auto *lite = new TConnectionSQLite;
    EXPECT_TRUE(Written(lite).contains("Connection.ForceCreate = False"));
}

TEST_F(ServerKindStoredFormTest, OlderMySqlNamesReadAndAreWrittenAnew)
{
    auto *my = new TConnectionMySQL;
    TServerDatabaseHolder holder(my);
    ReadRootFromText(&holder,
                     {"object Db: TServerDatabaseHolder", "  Connection.Host = 'old-host'",
                      "  Connection.DatabaseName = 'old-db'", "  Connection.SavePassword = True",
                      "end"},
                     false);
    EXPECT_EQ(my->Server(), "old-host");
    EXPECT_EQ(my->Database(), "old-db");
    EXPECT_TRUE(my->SavePassword());
    QStringList text;
    WriteComponentToText(&holder, text);
    const QString joined = text.join('\n');
    EXPECT_TRUE(joined.contains("Connection.Server = 'old-host'")) << joined.toStdString();
    EXPECT_TRUE(joined.contains("Connection.Database = 'old-db'"));
    EXPECT_FALSE(joined.contains("Host ="));
    EXPECT_FALSE(joined.contains("DatabaseName"));
}

TEST_F(ServerKindStoredFormTest, WindowsAuthenticationReadsBack)
{
    auto *ms = new TConnectionMSSQL;
    TServerDatabaseHolder holder(ms);
    ReadRootFromText(&holder,
                     {"object Db: TServerDatabaseHolder", "  Connection.Authentication = auWindows",
                      "end"},
                     false);
    // auWindows differs from the default auServer, so the value can only have come from the text.
    EXPECT_EQ(ms->Authentication(), TConnectionMSSQL::auWindows);
}

} // namespace

#include "test_ServerKindStoredForm.moc"
