#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// One line out and one line back over a TCP connection, on the calling
// thread: connects to Host at Port, sends Line, reads up to the first LF and
// closes. Every wait is bounded: the connection by TimeoutMs, the answer by
// TimeoutMs without a byte arriving and by MaxLineBytes.
class TcpLineClient
{
public:
    static constexpr qsizetype DefaultMaxLineBytes = 1024 * 1024;

    struct Options
    {
        // 0 or less: no bound (a cancel still ends the wait).
        int TimeoutMs = 30000;
        qsizetype MaxLineBytes = DefaultMaxLineBytes;
        // Polled while waiting; true aborts with EAbort.
        std::function<bool()> Cancelled;
    };

    // The answer line without its line end (LF, or CR LF). Raises ENetError
    // when the host is not found, the connection fails, the time runs out,
    // the line grows past the limit or the peer closes before a line end.
    static QByteArray Exchange(const QString &Host, int Port, const QByteArray &Line,
                               const Options &options);
};
