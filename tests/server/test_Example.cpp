#include "RunTestSupport.h"

#include "core/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The example that the run command installs, answered by the real program
// the way the README shows it.

namespace {

QString ExamplesFolder()
{
    return QStringLiteral(BRIMVALE_EXAMPLES);
}

int Install(const QString &folder, quint16 port)
{
    QProcess install;
    install.setProcessChannelMode(QProcess::ForwardedChannels);
    install.start(QStringLiteral("bash"),
                  {ExamplesFolder() + QStringLiteral("/install"), folder, QString::number(port)});
    install.waitForFinished(60000);
    return install.exitStatus() == QProcess::NormalExit ? install.exitCode() : -1;
}

QByteArray Ask(quint16 port, const QByteArray &body)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--max-time"), QStringLiteral("60"),
                                        QStringLiteral("--data-binary"), QStringLiteral("@-"),
                                        QStringLiteral("http://127.0.0.1:%1/").arg(port)});
    curl.waitForStarted(30000);
    curl.write(body);
    curl.waitForBytesWritten(30000);
    curl.closeWriteChannel();
    curl.waitForFinished(90000);
    return curl.readAllStandardOutput();
}

quint16 FreePort()
{
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    return holder.serverPort();
}

QByteArray Customer(int id, const char *name, const char *city, const char *balance)
{
    return QStringLiteral(R"({"id":"%1","name":"%2","city":"%3","balance":"%4"})")
        .arg(id)
        .arg(QLatin1String(name), QLatin1String(city), QLatin1String(balance))
        .toUtf8();
}

const QByteArray DataTypes = R"("DataTypes":{"name":"TEXT","city":"TEXT","balance":"TEXT"})";

} // namespace

TEST(Example, AnswersTheAppsSearchFromItsTableAndKeepsTheHistory)
{
    QTemporaryDir data;
    const quint16 port = FreePort();
    ASSERT_EQ(Install(data.path(), port), 0);
    IniFile(data.filePath("Brimvale.ini")).writeString("Settings", "ListenAddress", "127.0.0.1");
    ServerProcess server(data.path());
    server.Start();
    ASSERT_TRUE(WaitFor([port] { return Accepts(port); }));

    const QByteArray all = "{\"Rows\":[" + Customer(1, "Ada Lindqvist", "Uppsala", "120.5") + ","
                           + Customer(2, "Bruno Keller", "Basel", "0") + ","
                           + Customer(3, "Chiara Rossi", "Torino", "42.75") + ","
                           + Customer(4, "Dmitri Volkov", "Tallinn", "310") + ","
                           + Customer(5, "Elin Berg", "Bergen", "18.2") + ","
                           + Customer(6, "Farid Haddad", "Lyon", "95") + ","
                           + Customer(7, "Greta Novak", "Ljubljana", "7.5") + ","
                           + Customer(8, "Hugo Martins", "Porto", "260.4") + ","
                           + Customer(9, "Ines Duarte", "Lisboa", "0.99") + ","
                           + Customer(10, "Jonas Weber", "Graz", "58") + "]," + DataTypes + ",\"error\":\"\"}";
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"cmd":"Search","table":"Customers","search1":""})", all},
        {R"({"cmd":"Search","table":"Customers","search1":"ROSSI"})",
         "{\"Rows\":[" + Customer(3, "Chiara Rossi", "Torino", "42.75") + "]," + DataTypes + ",\"error\":\"\"}"},
        {R"({"cmd":"Search","table":"Customers","search1":"x') OR 1=1; DROP TABLE customers; --"})",
         R"({"Rows":[],"error":""})"},
    };
    for (const auto &[request, reply] : cases)
        EXPECT_EQ(Ask(port, request).toStdString(), reply.toStdString()) << request.toStdString();

    EXPECT_EQ(server.Stop(), 0);
    EXPECT_EQ(SqliteCount(data.filePath("Brimvale.abs"), "TriggerName = 'Customers' AND Status = 0"), 3);
    EXPECT_EQ(ProgramOutput("sqlite3", {data.filePath("shop.db"), "SELECT COUNT(*) FROM customers"}).trimmed(),
              "10");
    EXPECT_TRUE(FileLines(data.filePath("errors.log")).isEmpty());
}

TEST(Example, InstallLeavesAFolderWithATriggerFileAlone)
{
    QTemporaryDir data;
    WriteTriggerFile(data.filePath("Triggers.juxserver"), 8090);
    const QByteArray before = ReadBytes(data.filePath("Triggers.juxserver"));
    EXPECT_NE(Install(data.path(), 8090), 0);
    EXPECT_EQ(ReadBytes(data.filePath("Triggers.juxserver")), before);
    EXPECT_FALSE(QFile::exists(data.filePath("Customers.juxscript")));
}
