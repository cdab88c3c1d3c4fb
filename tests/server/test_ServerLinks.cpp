// The server prints reports on its run threads without a user: it links the
// report engine, and no widget or print-support library.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Runs a tool to its end and returns its standard output. A timeout or a non-zero exit code fails
// the test without ending it.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

TEST(ServerLinks, TheReportEngineWithoutWidgetsOrPrintSupport)
{
    const QString dynamic = run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(BRIMVALE_SERVER_EXE)});
    // The first two checks show that a real listing was read; an empty one would also lack the two
    // libraries refused below.
    EXPECT_TRUE(dynamic.contains(QStringLiteral("(NEEDED)"))) << dynamic.toStdString();
    EXPECT_TRUE(dynamic.contains(QStringLiteral("libQt6Gui"))) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains(QStringLiteral("libQt6Widgets"))) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains(QStringLiteral("libQt6PrintSupport"))) << dynamic.toStdString();

    // A needed library does not prove that the report code is in the program, so its symbols are
    // looked up too. -C gives them in readable C++ form.
    const QString symbols = run(QStringLiteral("nm"), {QStringLiteral("-C"), QStringLiteral(BRIMVALE_SERVER_EXE)});
    EXPECT_TRUE(symbols.contains(QStringLiteral("TqzrReport::LoadLayout()")));
    EXPECT_TRUE(symbols.contains(QStringLiteral("TReportAction::PrepareReport(")));
}
