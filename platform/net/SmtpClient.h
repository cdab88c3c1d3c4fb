#pragma once

#include "platform/net/NetErrors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A mail exchange that failed: connection, TLS, login or a refusal of the
// server. Its text is libcurl's with the server's last reply, never the
// password.
class ESmtpError : public ENetError
{
public:
    using ENetError::ENetError;
};

struct SmtpOptions
{
    enum class Tls {
        None,     // everything in clear
        Implicit, // TLS from the first byte ("smtps://")
        Require,  // STARTTLS after connecting; a server without it fails
        // STARTTLS when the server offers it; without it the mail goes in
        // clear, unless a login would send the password so: then it fails.
        Explicit,
    };

    QString Host;
    int Port = 25;
    // Logs in whenever a user name is set (any mechanism both sides know).
    QString UserName;
    QString Password;
    Tls UseTls = Tls::None;
    int ConnectTimeoutMs = 30000;
    // Once connected: the longest time without a byte moving; 0 waits for
    // ever (a cancel still ends the wait).
    int InactivityTimeoutMs = 30000;
    // A PEM bundle of the trusted roots. Empty: the program's "CAFile"
    // setting, else the system's roots. Peer and host name are checked.
    QString CaFile;
    // Polled during the exchange; true ends it with EAbort.
    std::function<bool()> Cancelled;
};

// Sends one message over SMTP: connects, says EHLO, upgrades or not by the
// TLS mode, logs in, then MAIL FROM, RCPT TO for each recipient and DATA.
// The message text is sent as given (CR LF line ends; dots are stuffed
// here). Every failure raises ESmtpError, a cancel EAbort.
class SmtpClient
{
public:
    static void Send(const SmtpOptions &Options, const QString &EnvelopeFrom, const QStringList &Recipients,
                     const QByteArray &Message);
};
