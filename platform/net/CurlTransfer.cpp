#include "platform/net/CurlTransfer.h"

#include "platform/net/NetErrors.h"
#include "platform/net/NetTexts.h"

#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What every transfer of the program shares: resolved names and TLS
// sessions, so that a new connection to a peer seen before resumes its
// session instead of a full handshake. libcurl reuses a session only for the
// same peer under the same TLS settings (bundle, checks). Connections are
// not shared: each transfer opens its own.
class SharedState
{
public:
    SharedState()
    {
        m_share = curl_share_init();
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &SharedState::lock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &SharedState::unlock);
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~SharedState() { curl_share_cleanup(m_share); }

    CURLSH *handle() const { return m_share; }

private:
    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *self)
    {
        static_cast<SharedState *>(self)->m_locks[data].lock();
    }
    static void unlock(CURL *, curl_lock_data data, void *self)
    {
        static_cast<SharedState *>(self)->m_locks[data].unlock();
    }

    CURLSH *m_share = nullptr;
    std::mutex m_locks[CURL_LOCK_DATA_LAST];
};

CURLSH *sharedState()
{
    static SharedState state;
    return state.handle();
}

// Cuts the URL out of a text, and every part of it that may hold a secret
// (user and password, a token in the path or the query).
QString withoutUrl(QString text, const QString &Url)
{
    const QUrl url(Url);
    const QStringList secrets{Url,
                              url.toString(QUrl::FullyEncoded),
                              url.userInfo(QUrl::PrettyDecoded),
                              url.userInfo(QUrl::FullyEncoded),
                              url.password(QUrl::FullyDecoded),
                              url.password(QUrl::FullyEncoded),
                              url.path(QUrl::FullyEncoded),
                              url.path(QUrl::FullyDecoded),
                              url.query(QUrl::FullyEncoded),
                              url.query(QUrl::FullyDecoded)};
    for (const QString &secret : secrets) {
        // A short path or query ("/", "a=1") would cut ordinary words out of
        // the text; a password goes whatever its length.
        const bool password = secret == url.password(QUrl::FullyDecoded)
                              || secret == url.password(QUrl::FullyEncoded);
        if (!secret.isEmpty() && (password || secret.size() >= 4))
            text.replace(secret, QStringLiteral("..."));
    }
    return text;
}

} // namespace

CurlTransfer::CurlTransfer(const Limits &limits)
    : m_limits(limits)
{
    initCurlOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw EHttpError(QString::fromLatin1(curl_easy_strerror(CURLE_OUT_OF_MEMORY)));
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_curl, CURLOPT_SHARE, sharedState());
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_limits.CaFile.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_limits.CaFile.toLocal8Bit().constData());
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(0, m_limits.ConnectTimeoutMs)));
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_PREREQFUNCTION, &CurlTransfer::OnConnected);
    curl_easy_setopt(m_curl, CURLOPT_PREREQDATA, this);
    if (m_limits.MaxReceivedBytes > 0)
        curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limits.MaxReceivedBytes));
}

CurlTransfer::~CurlTransfer()
{
    curl_easy_cleanup(m_curl);
}

bool CurlTransfer::Receive(qint64 Bytes)
{
    m_received += Bytes;
    if (m_limits.MaxReceivedBytes > 0 && m_received > m_limits.MaxReceivedBytes) {
        m_tooLarge = true;
        return false;
    }
    return true;
}

// Called by libcurl often while data moves and about once a second while
// it waits; a non-zero answer ends the transfer.
int CurlTransfer::OnProgress(void *self, qint64, qint64 dlnow, qint64, qint64 ulnow)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    if (transfer->m_limits.Cancelled && transfer->m_limits.Cancelled()) {
        transfer->m_cancelled = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    const qint64 moved = dlnow + ulnow;
    if (!transfer->m_connected || moved != transfer->m_lastMoved) {
        transfer->m_lastMoved = moved;
        transfer->m_lastActivity = now;
        return 0;
    }
    const int limit = transfer->m_limits.InactivityTimeoutMs;
    if (limit > 0 && now - transfer->m_lastActivity >= std::chrono::milliseconds(limit)) {
        transfer->m_stalled = true;
        return 1;
    }
    return 0;
}

// Called once a connection stands, before each request goes out on it (a
// redirect makes another): the inactivity clock starts here.
int CurlTransfer::OnConnected(void *self, char *, char *, int, int)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    transfer->m_connected = true;
    transfer->m_lastActivity = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
}

void CurlTransfer::Perform(const QString &Url)
{
    m_error[0] = '\0';
    m_received = 0;
    m_tooLarge = m_cancelled = m_stalled = m_connected = false;
    m_lastMoved = -1;
    m_lastActivity = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(m_curl);
    if (code == CURLE_OK)
        return;
    if (m_cancelled)
        throw EAbort();
    throw EHttpError(ErrorText(code, Url));
}

QString CurlTransfer::ErrorText(int code, const QString &Url) const
{
    if (m_stalled)
        return NetTexts::TimedOut.arg(m_limits.InactivityTimeoutMs);
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return NetTexts::AnswerTooLarge.arg(m_limits.MaxReceivedBytes);
    QString text = QString::fromUtf8(m_error).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
    return withoutUrl(text, Url);
}
