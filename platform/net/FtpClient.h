#pragma once

#include "platform/net/NetErrors.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CurlTransfer;

// An FTP exchange that failed: connection, TLS, login, folder, transfer or
// delete. Its text is libcurl's with the server's last reply, never the
// password.
class EFtpError : public ENetError
{
public:
    using ENetError::ENetError;
};

struct FtpOptions
{
    enum class Tls {
        None,     // everything in clear
        Implicit, // TLS from the first byte ("ftps://"); data always private
        Require,  // AUTH TLS after connecting; refused: the exchange fails
        Explicit, // the same as Require: nothing goes in clear once asked for
    };

    QString Host;
    int Port = 21;
    QString Username;
    // Given to libcurl as an option, never inside a URL.
    QString Password;
    // True: EPSV, then PASV; false: the server connects back (PORT/EPRT).
    bool Passive = false;
    Tls UseTls = Tls::None;
    // With Require or Explicit: data connections under TLS too (PROT P).
    bool PrivateData = false;
    int ConnectTimeoutMs = 30000;
    // Once connected: the longest time without a byte moving; 0 waits for
    // ever (a cancel still ends the wait).
    int InactivityTimeoutMs = 30000;
    // A PEM bundle of the trusted roots. Empty: the program's "CAFile"
    // setting, else the system's roots. Peer and host name are checked.
    QString CaFile;
    // Polled during every exchange; true ends it with EAbort.
    std::function<bool()> Cancelled;
};

// One FTP connection over one libcurl handle: the control connection that
// Connect opens serves every later step and closes with the object.
// Remote paths are relative to the login folder unless they start with "/".
class FtpClient
{
public:
    explicit FtpClient(const FtpOptions &Options);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Connects and logs in.
    void Connect();
    // The folder the login placed the connection in, as the server reports
    // it (its answer to PWD); empty before Connect or when it gave none.
    QString EntryPath() const;
    // The bare names a folder holds (NLST), in the server's order.
    QStringList ListNames(const QString &Directory);
    // Of Names in Directory, the ones the server gives a size for (files),
    // in their order: folders and entries without a size drop out.
    QStringList WithSize(const QString &Directory, const QStringList &Names);
    // Retrieves Remote into LocalFile, which must not exist. The bytes land
    // in a temporary file beside it that is linked into place without
    // replacing anything; a failed or cut transfer leaves no file.
    void Download(const QString &Remote, const QString &LocalFile);
    // Stores LocalFile as Remote, replacing a remote file of that name.
    void Upload(const QString &LocalFile, const QString &Remote);
    void Delete(const QString &Remote);

    // The URL path of a remote file or folder: "/" + the path, percent-
    // encoded, "%2F" first when the path is absolute; folders end with "/".
    static QString UrlPath(const QString &Path, bool Folder);

private:
    struct Exchange;
    void Perform(const QString &Path);
    QString ErrorText(const QString &Text) const;
    static void RefuseLineBreak(const QString &Text);

    FtpOptions m_options;
    QString m_base;
    std::unique_ptr<CurlTransfer> m_transfer;
    std::unique_ptr<Exchange> m_exchange;
};
