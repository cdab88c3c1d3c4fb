#include "core/support/RunProcess.h"

#include <QProcess>

int RunProcess(const QString &Prog, bool Wait, const QString &Params, bool Show)
{
    Q_UNUSED(Show);
    const QStringList arguments = QProcess::splitCommand(Params);
    if (!Wait)
        return QProcess::startDetached(Prog, arguments) ? 0 : -1;

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(Prog, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}
