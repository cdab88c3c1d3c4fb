/*
 * Turns the command line into one of two paths: installing or removing the systemd unit, or
 * running the service until it stops. Each path makes its own Qt application object, since a
 * process may have only one at a time. A failed unit command is told on stderr, an exception from
 * ServiceExecute goes to the error log, and both give exit code 1.
 */
#include "core/support/Exception.h"
#include "platform/service/ServiceCommandLine.h"
#include "platform/service/SystemdUnit.h"
#include "server/ErrorLog.h"
#include "server/ServerTexts.h"
#include "server/SqliteMemoryStatistics.h"
#include "server/program/TBrimvaleSvc.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Works from argv because no application object exists yet to ask for the arguments; argv[0], the
// program itself, is left out.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Writes or removes the systemd unit; without "silent" it says what it did.
int installOrRemove(int argc, char **argv, const ServiceCommandLine &commandLine)
{
    // Must exist before the unit is described, as applicationFilePath() needs it.
    QCoreApplication application(argc, argv);
    const SystemdUnit unit(ServerTexts::ServiceName, TBrimvaleSvc::DisplayName(),
                           QCoreApplication::applicationFilePath());
    const bool install = commandLine.action == ServiceCommandLine::Action::Install;
    try {
        if (install)
            unit.Install(commandLine.root);
        else
            unit.Uninstall(commandLine.root);
    } catch (const std::exception &e) {
        say(QString::fromUtf8(e.what()));
        return 1;
    }
    // Only the success message is held back; a failure is printed even when silent.
    if (!commandLine.silent)
        say(install ? QStringLiteral("Service installed successfully.")
                    : QStringLiteral("Service uninstalled successfully."));
    return 0;
}

int run(int argc, char **argv)
{
    // Before the first SQLite connection, or SQLite ignores it.
    TurnOffSqliteMemoryStatistics();
    // Reports print through the platform's painting without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor reads QT_QPA_PLATFORM, so the variable has to be set before this line. The
    // service is declared after it and is therefore destroyed first.
    QGuiApplication application(argc, argv);
    TBrimvaleSvc service;
    service.ServiceCreate();
    try {
        return service.ServiceExecute();
    } catch (const std::exception &e) {
        LogError(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const ServiceCommandLine commandLine = ServiceCommandLine::parse(argumentsOf(argc, argv));
    // Unknown arguments are reported but do not change the chosen action.
    for (const QString &argument : commandLine.unknown)
        say(QStringLiteral("Unknown argument ignored: ") + argument);
    if (commandLine.action != ServiceCommandLine::Action::Run)
        return installOrRemove(argc, argv, commandLine);
    return run(argc, argv);
}
