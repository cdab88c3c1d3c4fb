/*
 * Lists, sizes, retrieves, stores and deletes files on an FTP server through one libcurl handle. A
 * step sets its options on the handle, points the Exchange at a buffer or file and calls Perform,
 * which runs the transfer and turns failures into EFtpError. Meanwhile libcurl calls the Exchange
 * hooks, which move the data and note the server's replies. Options stay on the handle between
 * steps, so each step that calls Perform sets CURLOPT_NOBODY itself, and uploads and quoted
 * commands are switched off again afterwards. Connect comes first, as it also prepares active mode
 * for later data connections.
 */
#include "platform/net/FtpClient.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/NetSettings.h"
#include "platform/net/NetTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

// What one exchange hands libcurl and gets back: the body sink or source,
// the server's replies as the debug hook reports them, and the quoted
// commands with the reply each got.
struct FtpClient::Exchange
{
    QByteArray Listing;
    QFile *Sink = nullptr;
    QFile *Source = nullptr;
    QString LastReply;
    // An empty second half marks a command whose reply has not come yet.
    QList<QPair<QByteArray, QByteArray>> Quoted;
    // Lets Download tell a failed local write from a failed transfer, as libcurl ends the exchange
    // in both cases.
    bool SinkFailed = false;

    // Runs only while CURLOPT_VERBOSE is on. The data has no closing zero, so its size must be
    // used.
    static int OnDebug(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        // Only the commands and replies matter, not the data that passes.
        if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
            return 0;
        auto *exchange = static_cast<Exchange *>(self);
        const QByteArray text(data, qsizetype(size));
        // Only SIZE commands are noted. libcurl takes off the leading "*" before it sends one, so
        // the text here starts with "SIZE ".
        if (type == CURLINFO_HEADER_OUT && text.startsWith("SIZE "))
            exchange->Quoted.append({text.trimmed(), {}});
        if (type != CURLINFO_HEADER_IN)
            return 0;
        for (const QByteArray &line : text.split('\n')) {
            const QByteArray reply = line.trimmed();
            // The last line of a reply is three digits and a space.
            if (reply.size() < 4 || reply.at(3) != ' ')
                continue;
            exchange->LastReply = QString::fromUtf8(reply);
            // Commands go out one at a time, so a reply belongs to the newest SIZE still without
            // one. The reply to the closing TYPE A finds that place filled and does not overwrite
            // it.
            if (!exchange->Quoted.isEmpty() && exchange->Quoted.last().second.isEmpty())
                exchange->Quoted.last().second = reply;
        }
        return 0;
    }

    // Sends the body to the Sink file or, when there is none, to Listing. Answering fewer bytes
    // than were handed over makes libcurl end the transfer.
    static size_t OnWrite(char *data, size_t size, size_t count, void *self)
    {
        auto *exchange = static_cast<Exchange *>(self);
        const qint64 bytes = qint64(size * count);
        if (!exchange->Sink) {
            exchange->Listing.append(data, bytes);
            return size_t(bytes);
        }
        if (exchange->Sink->write(data, bytes) != bytes) {
            exchange->SinkFailed = true;
            return 0;
        }
        return size_t(bytes);
    }

    static size_t OnRead(char *buffer, size_t size, size_t count, void *self)
    {
        auto *exchange = static_cast<Exchange *>(self);
        const qint64 got = exchange->Source->read(buffer, qint64(size * count));
        // 0 tells libcurl that the file has ended, so a read error needs the separate abort answer
        // or it would pass for the end of the data.
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }
};

namespace {

// MaxReceivedBytes keeps its default of 0, so a download may have any size.
CurlTransfer::Limits limitsOf(const FtpOptions &options)
{
    CurlTransfer::Limits limits;
    limits.ConnectTimeoutMs = options.ConnectTimeoutMs;
    limits.InactivityTimeoutMs = options.InactivityTimeoutMs;
    limits.CaFile = options.CaFile.isEmpty() ? NetSettings::program().CaFile : options.CaFile;
    limits.Cancelled = options.Cancelled;
    return limits;
}

long sslLevel(const FtpOptions &options)
{
    switch (options.UseTls) {
    case FtpOptions::Tls::None:
        return CURLUSESSL_NONE;
    case FtpOptions::Tls::Implicit:
        return CURLUSESSL_ALL;
    case FtpOptions::Tls::Require:
    case FtpOptions::Tls::Explicit:
        break;
    }
    // CURLUSESSL_CONTROL demands TLS for login and commands but leaves the data connections in
    // clear; CURLUSESSL_ALL demands it for both.
    return options.PrivateData ? CURLUSESSL_ALL : CURLUSESSL_CONTROL;
}

// The folder part and the name of a remote file path.
QPair<QString, QString> splitPath(const QString &path)
{
    // "in/a.txt" gives "in" and "a.txt", "/a.txt" gives "/" and "a.txt", and "a.txt" gives an
    // empty folder, which stands for the login folder. A path ending in "/" gives an empty name.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {QString(), path};
    return {slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

} // namespace

FtpClient::FtpClient(const FtpOptions &Options)
    : m_options(Options)
    , m_exchange(std::make_unique<Exchange>())
{
    RefuseLineBreak(m_options.Username);
    RefuseLineBreak(m_options.Password);
    QUrl url;
    url.setScheme(m_options.UseTls == FtpOptions::Tls::Implicit ? QStringLiteral("ftps")
                                                                : QStringLiteral("ftp"));
    // Strict mode makes a malformed host an invalid URL, caught below, instead of letting QUrl
    // repair it into another one.
    url.setHost(m_options.Host, QUrl::StrictMode);
    url.setPort(m_options.Port);
    if (m_options.Host.isEmpty() || !url.isValid())
        throw EFtpError(NetTexts::FtpBadHost.arg(m_options.Host));
    m_base = url.toString(QUrl::FullyEncoded);

    m_transfer = std::make_unique<CurlTransfer>(limitsOf(m_options));
    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    // libcurl copies string options, so the temporary byte arrays may go right after the call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_options.Username.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_options.Password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, sslLevel(m_options));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Exchange::OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, m_exchange.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Exchange::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, m_exchange.get());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Exchange::OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, m_exchange.get());
}

FtpClient::~FtpClient() = default;

// A line break ends an FTP command, so one inside a name or login would make the server read the
// rest as a further command.
void FtpClient::RefuseLineBreak(const QString &Text)
{
    if (Text.contains(u'\r') || Text.contains(u'\n'))
        throw EFtpError(NetTexts::FtpLineBreak);
}

// Parts are encoded one by one so that the slashes between them stay separators. "/out/a b.txt" as
// a file gives "/%2Fout/a%20b.txt", "in" as a folder gives "/in/", and an empty folder gives "/",
// the login folder. Doubled slashes collapse.
QString FtpClient::UrlPath(const QString &Path, bool Folder)
{
    QStringList parts;
    for (const QString &part : Path.split(u'/', Qt::SkipEmptyParts))
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(part)));
    QString path = QStringLiteral("/");
    if (Path.startsWith(u'/'))
        path += QStringLiteral("%2F");
    path += parts.join(u'/');
    if (Folder && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString FtpClient::ErrorText(const QString &Text) const
{
    QString text = Text;
    const QString &reply = m_exchange->LastReply;
    // Only replies starting with 4 or 5 report a failure; an earlier success such as "230 ..."
    // would mislead beside a connection error.
    if (!reply.isEmpty() && (reply.startsWith(u'4') || reply.startsWith(u'5')) && !text.contains(reply))
        text = NetTexts::FtpServerSaid.arg(text, reply);
    // Done after the reply is added, since a server may repeat the password in it. An empty
    // password is skipped because an empty search text matches between all characters.
    if (!m_options.Password.isEmpty())
        text.replace(m_options.Password, QStringLiteral("..."));
    return text;
}

void FtpClient::Perform(const QString &Path)
{
    // Keeps a reply from an earlier step out of this one's error text.
    m_exchange->LastReply.clear();
    const QString url = m_base + Path;
    curl_easy_setopt(m_transfer->Handle(), CURLOPT_URL, url.toUtf8().constData());
    try {
        m_transfer->Perform(url);
    } catch (const EAbort &) {
        // A cancel passes on unchanged, so callers can tell it from a failure.
        throw;
    } catch (const Exception &error) {
        throw EFtpError(ErrorText(error.message()));
    }
}

void FtpClient::Connect()
{
    CURL *curl = m_transfer->Handle();
    // Without a body, this exchange only connects and logs in.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    Perform(QStringLiteral("/"));
    if (m_options.Passive)
        return;
    // The server connects back to the address the control connection
    // comes from.
    char *local = nullptr;
    curl_easy_getinfo(curl, CURLINFO_LOCAL_IP, &local);
    // Setting a port address switches libcurl to active mode; "-" lets it choose the address
    // itself.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, local && *local ? local : "-");
}

QString FtpClient::EntryPath() const
{
    char *path = nullptr;
    curl_easy_getinfo(m_transfer->Handle(), CURLINFO_FTP_ENTRY_PATH, &path);
    return path ? QString::fromUtf8(path) : QString();
}

QStringList FtpClient::ListNames(const QString &Directory)
{
    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    // OnWrite appends, so the old listing has to go first; the null Sink sends the data there.
    m_exchange->Listing.clear();
    m_exchange->Sink = nullptr;
    Perform(UrlPath(Directory, true));
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
    QStringList names;
    for (const QByteArray &line : m_exchange->Listing.split('\n')) {
        // Trimming takes off the carriage return that ends each line.
        QString name = QString::fromUtf8(line.trimmed());
        // Some servers name the entries with the folder in front.
        name = name.mid(name.lastIndexOf(u'/') + 1);
        if (!name.isEmpty() && name != u"." && name != u"..")
            names.append(name);
    }
    return names;
}

QStringList FtpClient::WithSize(const QString &Directory, const QStringList &Names)
{
    if (Names.isEmpty())
        return {};
    // Every SIZE goes after the change to the folder, in one exchange; a
    // "*" lets the server refuse one without failing the rest. Sizes are
    // asked in binary mode (servers refuse them in ASCII mode) and the
    // listings' mode is set back after.
    curl_slist *commands = curl_slist_append(nullptr, "*TYPE I");
    for (const QString &name : Names) {
        RefuseLineBreak(name);
        commands = curl_slist_append(commands, ("*SIZE " + name.toUtf8()).constData());
    }
    commands = curl_slist_append(commands, "*TYPE A");
    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands);
    // Drops what earlier exchanges noted, so the result holds only names from this one.
    m_exchange->Quoted.clear();
    try {
        Perform(UrlPath(Directory, true));
    } catch (...) {
        // libcurl keeps the pointer and not a copy of the list, so the handle must let go of it
        // before it is freed.
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(commands);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(commands);

    QStringList files;
    for (const auto &[command, reply] : std::as_const(m_exchange->Quoted)) {
        // 213 is the reply that carries a size: "SIZE a.txt" answered by "213 1024" adds "a.txt",
        // while a 550 drops the name. Skipping 5 characters removes "SIZE ".
        if (reply.startsWith("213 "))
            files.append(QString::fromUtf8(command.mid(5)));
    }
    return files;
}

void FtpClient::Download(const QString &Remote, const QString &LocalFile)
{
    const QFileInfo destination(LocalFile);
    // exists() follows links and is false for one whose target is missing, so links are tested
    // too.
    if (destination.exists() || destination.isSymLink())
        throw EFtpError(NetTexts::FtpFileExists.arg(LocalFile));
    // Made in the destination's own folder because a hard link cannot cross file systems. The
    // object removes this name on every way out.
    QTemporaryFile part(destination.absolutePath() + QStringLiteral("/.") + destination.fileName()
                        + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        throw EFtpError(NetTexts::FtpCannotWrite.arg(LocalFile, part.errorString()));

    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    m_exchange->Sink = &part;
    m_exchange->SinkFailed = false;
    try {
        Perform(UrlPath(Remote, false));
    } catch (...) {
        m_exchange->Sink = nullptr;
        // The file's own error says more than libcurl's general write failure, so it replaces it.
        if (m_exchange->SinkFailed)
            throw EFtpError(NetTexts::FtpCannotWrite.arg(LocalFile, part.errorString()));
        throw;
    }
    m_exchange->Sink = nullptr;
    // Buffered bytes are written here, so a full disk may show only now; it must be known before
    // the file gets its final name.
    if (!part.flush())
        throw EFtpError(NetTexts::FtpCannotWrite.arg(LocalFile, part.errorString()));
    // A link never replaces a file that appeared meanwhile; the temporary
    // name goes with the QTemporaryFile.
    if (::link(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(LocalFile).constData()) != 0) {
        // Another file took the name after the check at the start.
        if (errno == EEXIST)
            throw EFtpError(NetTexts::FtpFileExists.arg(LocalFile));
        throw EFtpError(NetTexts::FtpCannotWrite.arg(LocalFile, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

void FtpClient::Upload(const QString &LocalFile, const QString &Remote)
{
    QFile source(LocalFile);
    if (!source.open(QIODevice::ReadOnly))
        throw EFtpError(NetTexts::FtpCannotRead.arg(LocalFile, source.errorString()));
    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
    m_exchange->Source = &source;
    try {
        Perform(UrlPath(Remote, false));
    } catch (...) {
        // The source is a local object, so the Exchange must not keep pointing at it.
        m_exchange->Source = nullptr;
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        throw;
    }
    m_exchange->Source = nullptr;
    // Left on, this would make later steps on the handle send data instead of fetching it.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
}

// Changes to the file's folder and deletes by bare name: "out/a.txt" becomes "DELE a.txt" inside
// "out". The command has no "*" in front, so a refusal fails the exchange and raises EFtpError.
void FtpClient::Delete(const QString &Remote)
{
    const auto [folder, name] = splitPath(Remote);
    RefuseLineBreak(name);
    // Catches an empty path and one that ends in "/", before a DELE without a name is sent.
    if (name.isEmpty())
        throw EFtpError(NetTexts::FtpNoFileName.arg(Remote));
    // The command follows the change to the file's folder.
    curl_slist *commands = curl_slist_append(nullptr, ("DELE " + name.toUtf8()).constData());
    CURL *curl = m_transfer->Handle();
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands);
    try {
        Perform(UrlPath(folder, true));
    } catch (...) {
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(commands);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(commands);
}
