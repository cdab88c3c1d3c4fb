/*
 * Holds the message texts of the network clients as templates, whose %1, %2 and %3 the throwing
 * code fills through QString::arg(). The strings are inline, so all sources that include them
 * share one object each. Changing the number of placeholders means changing the callers as well.
 */
#pragma once

#include <QString>

// The texts of the network clients.
namespace NetTexts {

inline const QString TimedOut = QStringLiteral("No data moved for %1 ms");
inline const QString AnswerTooLarge = QStringLiteral("The answer is larger than %1 bytes");
inline const QString HeaderLineBreak = QStringLiteral("The header line \"%1\" holds a line break");
inline const QString UnknownTransferEncoding = QStringLiteral("Unknown transfer encoding \"%1\"");
inline const QString HostNotFound = QStringLiteral("Host %1 not found: %2");
inline const QString ConnectFailed = QStringLiteral("Cannot connect to %1 port %2: %3");
inline const QString NoConnectionWithin = QStringLiteral("No connection to %1 port %2 within %3 ms");
inline const QString NoAnswerWithin = QStringLiteral("No answer within %1 ms");
inline const QString LineTooLong = QStringLiteral("The answer line is longer than %1 bytes");
inline const QString ClosedBeforeLineEnd
    = QStringLiteral("The peer closed the connection before the line ended");

// FTP
inline const QString FtpFileExists = QStringLiteral("File %1 already exists");
inline const QString FtpServerSaid = QStringLiteral("%1 (server: %2)");
inline const QString FtpBadHost = QStringLiteral("\"%1\" is no host name or address");
// Without a placeholder, the text cannot give away the password it may be about.
inline const QString FtpLineBreak = QStringLiteral("A user name, password or file name holds a line break");
inline const QString FtpCannotWrite = QStringLiteral("Cannot write %1: %2");
inline const QString FtpCannotRead = QStringLiteral("Cannot read %1: %2");
inline const QString FtpNoFileName = QStringLiteral("\"%1\" names no file");

// SMTP and mail messages
inline const QString SmtpBadHost = QStringLiteral("\"%1\" is no host name or address");
inline const QString SmtpLineBreak = QStringLiteral("A user name, password or address holds a line break");
inline const QString SmtpNoRecipient = QStringLiteral("No recipient.");
// The SMTP client fills both places with one arg() call, so a "%2" inside the error text put in
// for %1 is left alone.
inline const QString SmtpServerSaid = QStringLiteral("%1 (server: %2)");
// %1 is the name of the header, such as "Subject", and not the value that was refused.
inline const QString MailHeaderLineBreak = QStringLiteral("The mail header \"%1\" holds a line break");

} // namespace NetTexts
