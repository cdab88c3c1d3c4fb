#include "connections/TConnectionInterbase.h"
#include "connections/TConnectionSQLite.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include "tests/support/SharedSettingsGuard.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The database file of a connection kind is a stored name: a script written
// on Windows names it by drive letter, and the program's drive map says
// where that drive is here.

namespace {

QString programOutput(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The embedded engine keeps threads of its own running until the process
// ends; the leak checker's stop-the-world at exit can crash on them. Each
// test runs in its own process, so checking for leaks before the engine
// starts covers everything but the engine, and skips the check at exit.
void checkLeaksBeforeTheEmbeddedEngineStarts()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

int firstValue(TConnectionUni &connection, const QString &sql)
{
    std::unique_ptr<TDataSet> rows(connection.OpenQuery(nullptr, sql, {}, false));
    rows->Open();
    return rows->Fields(0)->AsInteger();
}

} // namespace

TEST(StoredDatabaseFiles, SqliteFilesOnAMappedDrive)
{
    SharedSettingsGuard keep;
    QTemporaryDir drive;
    programOutput("sqlite3", {drive.filePath("shop.db"), "CREATE TABLE t(n); INSERT INTO t VALUES (42);"});
    SetProgramStoredPathDrives({{u'D', drive.path()}});

    TConnectionSQLite mapped;
    mapped.SetDatabase("d:\\shop.db");
    mapped.Open();
    EXPECT_EQ(firstValue(mapped, "SELECT n FROM t"), 42);
    mapped.Close();

    // An unmapped drive names a file that is not there.
    TConnectionSQLite unmapped;
    unmapped.SetDatabase("E:\\shop.db");
    try {
        unmapped.Open();
        FAIL() << "opened";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains("E:/shop.db")) << error.message().toStdString();
    }
    EXPECT_FALSE(unmapped.Active());
}

TEST(StoredDatabaseFiles, AFirebirdFileOpenedByTheEmbeddedEngine)
{
    SharedSettingsGuard keep;
    QTemporaryDir drive;
    const QString file = drive.filePath("test.fdb");
    programOutput("isql-fb", {"-q"},
                  QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n").arg(file).toUtf8());
    ASSERT_TRUE(QFile::exists(file)) << "isql-fb could not create a database";
    SetProgramStoredPathDrives({{u'F', drive.path()}});
    checkLeaksBeforeTheEmbeddedEngineStarts();

    TConnectionInterbase connection;
    connection.SetDatabase("F:\\test.fdb");
    connection.SetUserName("SYSDBA");
    connection.SetSavePassword(true);
    connection.Open();
    EXPECT_EQ(firstValue(connection, "SELECT 7 FROM RDB$DATABASE"), 7);
    connection.Close();
}
