/*
 * Builds the text of a systemd unit file and registers or removes it below a root folder. Install
 * writes the file and then enables it; Uninstall stops and disables the unit before it deletes the
 * file. Steps that need a running service manager (stop and daemon-reload) run only when the root
 * is the machine's own, which isRealRoot decides.
 */
#include "platform/service/SystemdUnit.h"

#include "core/support/Exception.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace {

// systemd reads a command line with C-style quoting.
QString quotedForUnit(const QString &path)
{
    // A path without spaces, quotes or backslashes is written unchanged.
    if (!path.contains(u' ') && !path.contains(u'"') && !path.contains(u'\\'))
        return path;
    QString escaped = path;
    // Backslashes are doubled before quotes are escaped. In the other order a"b would first become
    // a\"b and then a\\"b, which ends the quoted part too early.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

bool isRealRoot(const QString &root)
{
    // The canonical path resolves links and "..", so "/usr/.." counts as the real root too. It is
    // empty for a folder that does not exist, which therefore counts as another root.
    return QDir(root).canonicalPath() == QStringLiteral("/");
}

} // namespace

SystemdUnit::SystemdUnit(QString serviceName, QString description, QString executable)
    : m_serviceName(std::move(serviceName))
    , m_description(std::move(description))
    , m_executable(std::move(executable))
{
}

QString SystemdUnit::unitFileName() const
{
    return m_serviceName + QStringLiteral(".service");
}

QString SystemdUnit::UnitPath(const QString &root) const
{
    // The relative part has no leading slash, because filePath returns an absolute path unchanged
    // and would drop the root. Root /tmp/img and service abc give
    // /tmp/img/etc/systemd/system/abc.service.
    return QDir(root).filePath(QStringLiteral("etc/systemd/system/") + unitFileName());
}

QString SystemdUnit::Text() const
{
    // Every connection a service serves holds a descriptor, besides its
    // files and database connections: the usual limit of 1024 is raised.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "After=network-online.target\n"
                          "Wants=network-online.target\n"
                          "\n"
                          "[Service]\n"
                          "Type=simple\n"
                          "ExecStart=%2\n"
                          "Environment=QT_QPA_PLATFORM=offscreen\n"
                          "KillSignal=SIGTERM\n"
                          "LimitNOFILE=65536\n"
                          "TimeoutStopSec=30\n"
                          "Restart=on-failure\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n")
        .arg(m_description, quotedForUnit(m_executable));
}

void SystemdUnit::systemctl(const QString &root, const QStringList &arguments) const
{
    QStringList all;
    // For root /tmp/img the call becomes "systemctl --root=/tmp/img enable abc.service".
    if (!isRealRoot(root))
        all << QStringLiteral("--root=") + QDir(root).absolutePath();
    all << arguments;
    QProcess process;
    process.start(QStringLiteral("systemctl"), all);
    // The wait also fails when systemctl could not be started; errorString then supplies the
    // reason, as there is no error output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw Exception(QStringLiteral("systemctl %1 failed: %2")
                            .arg(arguments.join(u' '), output.isEmpty() ? process.errorString() : output));
    }
}

void SystemdUnit::Install(const QString &root) const
{
    const QString path = UnitPath(root);
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw Exception(QStringLiteral("Cannot create the folder of %1.").arg(path));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
    // existing unit file as it was.
    QSaveFile file(path);
    const QByteArray text = Text().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // The running manager must read the new file before the unit is enabled. If a later step
    // raises, the written file stays in place.
    if (isRealRoot(root))
        systemctl(root, {QStringLiteral("daemon-reload")});
    systemctl(root, {QStringLiteral("enable"), unitFileName()});
}

void SystemdUnit::Uninstall(const QString &root) const
{
    const QString path = UnitPath(root);
    if (!QFile::exists(path))
        return;
    // Stopping and disabling come first because systemctl has to find the unit. If either raises,
    // the file is still there and Uninstall can be called again.
    if (isRealRoot(root))
        systemctl(root, {QStringLiteral("stop"), unitFileName()});
    systemctl(root, {QStringLiteral("disable"), unitFileName()});
    if (!QFile::remove(path))
        throw Exception(QStringLiteral("Cannot remove %1.").arg(path));
    if (isRealRoot(root))
        systemctl(root, {QStringLiteral("daemon-reload")});
}
