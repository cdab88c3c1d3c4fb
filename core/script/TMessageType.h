#pragma once

#include <QString>

#include <functional>

class QObject;

// The kind of a run message.
enum TMessageType {
    mtOk = 0,
    mtError = 1,
    mtInfo = 2,
    mtActionExecuted = 3,
    mtActionError = 4,
    mtRunning = 5,
    mtStarted = 6,
    mtFinished = 7
};

// Receives the messages of a run: the sender is the script, the text carries
// the message's prefix, the thread id is the script's own and the profile
// time is the milliseconds since the action started (0 without an action;
// meaningful only while the script's LogTimes is on).
using TMessageEvent = std::function<void(QObject *Sender, TMessageType MsgType, const QString &msg,
                                         quint32 ThreadId, quint32 ProfileTime)>;

// Tells a listener that something happened to Sender.
using TNotifyEvent = std::function<void(QObject *Sender)>;
