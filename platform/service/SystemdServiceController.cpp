/*
 * Drives one systemd unit by running the systemctl program and reading its output. Find, State and
 * AcceptsStop each call Show, which runs "systemctl show" again and parses the answer, so no state
 * is kept between calls beyond the service name. SendStart and SendStop go through the same
 * Systemctl runner, which blocks until the command ends and raises on failure.
 */
#include "platform/service/SystemdServiceController.h"

#include "core/support/Exception.h"

#include <QFileInfo>
#include <QProcess>

SystemdServiceController::SystemdServiceController(QString ServiceName)
    : m_serviceName(std::move(ServiceName))
{
}

bool SystemdServiceController::Available()
{
    // The test systemd's own sd_booted() makes.
    return QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

QString SystemdServiceController::UnitName() const
{
    return m_serviceName + QStringLiteral(".service");
}

// "show" also succeeds for a unit that does not exist and then reports LoadState=not-found, so the
// property decides here and not the exit code.
bool SystemdServiceController::Find()
{
    const QString load = Show().value(QStringLiteral("LoadState"));
    return !load.isEmpty() && load != u"not-found";
}

TServiceState SystemdServiceController::State()
{
    const QString active = Show().value(QStringLiteral("ActiveState"));
    // A reloading service stays up while it rereads its configuration, so it counts as running.
    if (active == u"active" || active == u"reloading")
        return TServiceState::ssRunning;
    if (active == u"activating")
        return TServiceState::ssStartPending;
    if (active == u"deactivating")
        return TServiceState::ssStopPending;
    return TServiceState::ssStopped; // inactive, failed, not found
}

bool SystemdServiceController::AcceptsStop()
{
    // One snapshot answers both questions, so the two properties come from the same systemctl run.
    const QMap<QString, QString> properties = Show();
    return properties.value(QStringLiteral("CanStop")) == u"yes"
           && properties.value(QStringLiteral("ActiveState")) != u"inactive";
}

void SystemdServiceController::SendStart()
{
    Systemctl({QStringLiteral("start"), UnitName()});
}

void SystemdServiceController::SendStop()
{
    Systemctl({QStringLiteral("stop"), UnitName()});
}

QMap<QString, QString> SystemdServiceController::Show()
{
    const QString output = Systemctl(
        {QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("LoadState,ActiveState,SubState,CanStop"),
         UnitName()});
    QMap<QString, QString> properties;
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        // Only the first equals sign splits the line: "CanStop=yes" gives CanStop and yes, while
        // "A=b=c" keeps "b=c" as the value. A line without a name is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            properties.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return properties;
}

QString SystemdServiceController::Systemctl(const QStringList &Arguments)
{
    QProcess process;
    process.start(QStringLiteral("systemctl"), Arguments);
    if (!process.waitForStarted(30000))
        throw Exception(QStringLiteral("systemctl could not be started: ") + process.errorString());
    // A start or stop waits for its job; a unit's own time-out ends that.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (reason.isEmpty())
            reason = QStringLiteral("systemctl %1 failed.").arg(Arguments.value(0));
        throw Exception(reason);
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
