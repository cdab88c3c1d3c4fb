#pragma once

#include "platform/net/MailAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A file carried by a message: its bytes, the name it is sent under and its
// content id (with the angle brackets).
struct MailAttachment
{
    QString FileName;
    QString ContentId;
    QByteArray Content;
};

// One message as the mail clients of this program send it: a single UTF-8
// text part, optionally followed by file attachments.
struct MailMessage
{
    MailAddress From;
    MailAddress Sender;
    QList<MailAddress> To;
    QList<MailAddress> Cc;
    // Only in the envelope: never written into the message.
    QList<MailAddress> Bcc;
    QString Subject;
    QString Body;
    // "text/plain" or "text/html".
    QString BodyType = QStringLiteral("text/plain");
    QList<MailAttachment> Attachments;
    QString Mailer;
    // Invalid: the time of writing.
    QDateTime Date;

    // Every recipient of the envelope: To, Cc and Bcc addresses in order.
    QStringList Recipients() const;
    // The message text (RFC 5322 with MIME), lines ended by CR LF. Header
    // values that are not ASCII are written as encoded words (RFC 2047);
    // the body goes quoted-printable, attachments as Base64. A line break
    // inside a header value raises an exception naming the header rather
    // than starting a header line of its own.
    QByteArray Write() const;
};
