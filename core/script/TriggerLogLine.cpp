/*
 * Builds one log line by picking a padded status word for the message type and appending the time
 * and the text to it.
 */
#include "core/script/TriggerLogLine.h"

namespace {

QString prefixOf(TMessageType type)
{
    switch (type) {
    case mtStarted:
        return QStringLiteral("[Started]  ");
    case mtFinished:
        return QStringLiteral("[Finished] ");
    case mtOk:
    case mtActionExecuted:
        return QStringLiteral("[Success]  ");
    case mtError:
    case mtActionError:
        return QStringLiteral("[Error]    ");
    case mtInfo:
        return QStringLiteral("[Info]     ");
    case mtRunning:
        return QStringLiteral("[Running]  ");
    }
    // Reached only by a value outside the enumeration, which gets no status word.
    return QString();
}

} // namespace

QString TriggerLogLine(TMessageType MsgType, const QString &Msg, bool LogTimes, quint32 ProfileTime)
{
    const QString prefix = prefixOf(MsgType);
    if (MsgType == mtStarted || MsgType == mtFinished)
        return prefix + Msg;
    QString line = prefix;
    // The number is right-aligned in eight places, so 125 is preceded by five blanks.
    if (LogTimes)
        line += QStringLiteral("%1ms ").arg(ProfileTime, 8);
    // Without a CR there is no CR LF to replace; a lone LF stays.
    if (!Msg.contains(u'\r')) {
        line += Msg;
        return line;
    }
    QString text = Msg;
    line += text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return line;
}
