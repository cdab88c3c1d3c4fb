#pragma once

#include "core/script/TMessageType.h"

#include <QString>

// A run message as one line of a run's log: the status word in brackets,
// padded to eleven characters ("[Success]  ", "[Error]    ", ...), then for
// every type but started and finished the action's time "%8dms " when the
// script logs times, and the message with each CR LF made one blank. The
// started and finished lines keep their text as it is.
QString TriggerLogLine(TMessageType MsgType, const QString &Msg, bool LogTimes, quint32 ProfileTime);
