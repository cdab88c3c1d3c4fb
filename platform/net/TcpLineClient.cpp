/*
 * Sends one line over a fresh TCP connection and gives back the first line of the answer. Exchange
 * resolves the host, tries its addresses in turn, sends the bytes and reads to the first LF; the
 * connection closes when Exchange is left, by return or by exception. The descriptor is
 * non-blocking, so waiting is done in waitFor, which bounds each wait and polls for a cancel. Name
 * resolution is outside both the time limit and the cancel.
 */
#include "platform/net/TcpLineClient.h"

#include "platform/net/NetErrors.h"
#include "platform/net/NetTexts.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits are cut into slices so that a cancel is seen soon.
constexpr int PollSliceMs = 100;

struct AddressDeleter
{
    void operator()(addrinfo *list) const { freeaddrinfo(list); }
};

// Owns one descriptor and closes it on destruction, so the throws and continues in connectTo leave
// none open. Copying is barred because two owners would close the same number twice.
class Socket
{
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }
    // Hands the descriptor to the caller and leaves -1 behind, which the destructor skips.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QString errnoText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// Waits until fd is ready for events; false when the time runs out.
bool waitFor(int fd, short events, int timeoutMs, const TcpLineClient::Options &options)
{
    // The bound covers one call: callers that loop start a fresh one for each wait, so it limits
    // silence, not the whole exchange.
    const QDeadlineTimer deadline = timeoutMs > 0 ? QDeadlineTimer(timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        if (options.Cancelled && options.Cancelled())
            throw EAbort();
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        pollfd item{fd, events, 0};
        // The time left is negative for a deadline that never expires, which gives full slices.
        // With 250 ms left the polls last at most 100, 100 and 50 ms.
        const int slice = left < 0 ? PollSliceMs : int(qMin<qint64>(left, PollSliceMs));
        const int ready = ::poll(&item, 1, slice);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            throw ENetError(errnoText(errno));
    }
}

std::unique_ptr<addrinfo, AddressDeleter> resolve(const QString &Host, int Port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const int error = getaddrinfo(Host.toUtf8().constData(), QByteArray::number(Port).constData(), &hints, &list);
    if (error != 0)
        throw ENetError(NetTexts::HostNotFound.arg(Host, QString::fromLocal8Bit(gai_strerror(error))));
    return std::unique_ptr<addrinfo, AddressDeleter>(list);
}

// Connects to the first address that answers.
int connectTo(const QString &Host, int Port, const TcpLineClient::Options &options)
{
    const auto addresses = resolve(Host, Port);
    QString lastError;
    for (addrinfo *address = addresses.get(); address; address = address->ai_next) {
        Socket socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                               address->ai_protocol));
        if (socket.fd() < 0) {
            lastError = errnoText(errno);
            continue;
        }
        if (::connect(socket.fd(), address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS) {
            lastError = errnoText(errno);
            continue;
        }
        if (!waitFor(socket.fd(), POLLOUT, options.TimeoutMs, options))
            throw ENetError(NetTexts::NoConnectionWithin.arg(Host).arg(Port).arg(options.TimeoutMs));
        // Writable only means that the connection attempt is over; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            lastError = errnoText(error);
            continue;
        }
        return socket.release();
    }
    throw ENetError(NetTexts::ConnectFailed.arg(Host).arg(Port).arg(lastError));
}

void sendAll(int fd, const QByteArray &bytes, const TcpLineClient::Options &options)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(fd, POLLOUT, options.TimeoutMs, options))
            throw ENetError(NetTexts::NoAnswerWithin.arg(options.TimeoutMs));
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
        // signal that would by default end the process. After a short send the loop goes on from
        // the new offset.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw ENetError(errnoText(errno));
        if (n > 0)
            sent += n;
    }
}

QByteArray readLine(int fd, const TcpLineClient::Options &options)
{
    QByteArray line;
    char buffer[4096];
    for (;;) {
        if (!waitFor(fd, POLLIN, options.TimeoutMs, options))
            throw ENetError(NetTexts::NoAnswerWithin.arg(options.TimeoutMs));
        // Peek first, so that nothing past the line end is taken.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_PEEK);
        if (n == 0)
            throw ENetError(NetTexts::ClosedBeforeLineEnd);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            throw ENetError(errnoText(errno));
        }
        const void *end = memchr(buffer, '\n', size_t(n));
        // For "OK" CR LF "X" the LF is at index 3, so 4 bytes are taken and X stays queued;
        // chopping LF and then CR leaves "OK".
        const ssize_t take = end ? static_cast<const char *>(end) - buffer + 1 : n;
        const ssize_t got = ::recv(fd, buffer, size_t(take), 0);
        if (got < 0)
            throw ENetError(errnoText(errno));
        line.append(buffer, got);
        if (end && got == take) {
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (line.size() > options.MaxLineBytes)
            throw ENetError(NetTexts::LineTooLong.arg(options.MaxLineBytes));
    }
}

} // namespace

QByteArray TcpLineClient::Exchange(const QString &Host, int Port, const QByteArray &Line, const Options &options)
{
    const Socket socket(connectTo(Host, Port, options));
    sendAll(socket.fd(), Line, options);
    QByteArray line = readLine(socket.fd(), options);
    // readLine checks the limit only while no LF has come, so a line completed by its last chunk
    // can still be too long here: with a limit of 1000, a 3000-byte line arriving in one piece
    // gets this far.
    if (line.size() > options.MaxLineBytes)
        throw ENetError(NetTexts::LineTooLong.arg(options.MaxLineBytes));
    return line;
}
