#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

typedef void CURL;

// One libcurl easy handle with the settings every client of this program
// shares: TLS 1.2 or newer with peer and host name checked against the
// system's roots or a given bundle, no signals (runs on any thread), time-
// outs in milliseconds, a cancel that is polled during the transfer and a
// limit on the bytes received. The HTTP, FTP and mail clients set their
// own options on Handle() and call Perform.
class CurlTransfer
{
public:
    struct Limits
    {
        int ConnectTimeoutMs = 30000;
        // Once connected; 0 waits for ever.
        int InactivityTimeoutMs = 30000;
        qint64 MaxReceivedBytes = 0; // 0: no limit
        QString CaFile;              // empty: the system's roots
        std::function<bool()> Cancelled;
    };

    explicit CurlTransfer(const Limits &limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    CURL *Handle() const { return m_curl; }

    // Counts Bytes received against the limit; false when they pass it (the
    // write callback then answers 0 and Perform raises the size error).
    bool Receive(qint64 Bytes);

    // Runs the transfer. Raises EAbort on a cancel and EHttpError on every
    // other failure; Url (and the user name and password inside it) is cut
    // out of libcurl's error text.
    void Perform(const QString &Url);

private:
    static int OnProgress(void *self, qint64, qint64 dlnow, qint64, qint64 ulnow);
    static int OnConnected(void *self, char *, char *, int, int);
    QString ErrorText(int code, const QString &Url) const;

    CURL *m_curl = nullptr;
    Limits m_limits;
    char m_error[256] = {};
    qint64 m_received = 0;
    bool m_tooLarge = false;
    bool m_cancelled = false;
    bool m_stalled = false;
    bool m_connected = false;
    qint64 m_lastMoved = -1;
    std::chrono::steady_clock::time_point m_lastActivity;
};
