/*
 * Turns SIGTERM and SIGINT into a Qt signal emitted from the event loop. The handler writes the
 * signal number as one byte into a socket pair; the notifier watches the other end and has
 * readSignal emit stopRequested. The pair belongs to the whole process, so only one watcher can
 * exist at a time.
 */
#include "platform/service/SignalWatcher.h"

#include "core/support/Exception.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: hand the number to the event loop.
void onSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}

void handle(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

SignalWatcher::SignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] >= 0)
        throw Exception(QStringLiteral("Only one signal watcher may exist."));
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        throw Exception(QStringLiteral("Cannot create the signal channel."));
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);
    // The handlers come last, when the channel they write to is open.
    handle(SIGTERM, onSignal);
    handle(SIGINT, onSignal);
}

SignalWatcher::~SignalWatcher()
{
    // Default handling returns before the channel closes, so onSignal does not write to a closed
    // descriptor.
    handle(SIGTERM, SIG_DFL);
    handle(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SignalWatcher::readSignal()
{
    unsigned char number = 0;
    // One byte is read per call; the notifier fires again while more are waiting.
    if (::read(signalPipe[0], &number, 1) == 1)
        emit stopRequested(number);
}
