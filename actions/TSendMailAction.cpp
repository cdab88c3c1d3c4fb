/*
 * Expands the mail templates into a MailMessage, turns that into text and passes it to the SMTP
 * client. Execute fills the connection options and calls BuildMessage, which uses the helpers
 * below to parse the sender, split the attachment list and read the files. Validate and
 * CheckForErrors examine the settings without sending, and DebugInfo shows the expanded texts.
 */
#include "actions/TSendMailAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/net/MailMessage.h"
#include "platform/net/SmtpClient.h"

#include <QFile>
#include <QFileInfo>

namespace {

SmtpOptions::Tls tlsMode(TSendMailAction::TIdUseTLS tls)
{
    // There is no default branch, so that a compiler can warn when a new mode is left out; a value
    // outside the enum ends as None.
    switch (tls) {
    case TSendMailAction::utUseImplicitTLS: return SmtpOptions::Tls::Implicit;
    case TSendMailAction::utUseRequireTLS: return SmtpOptions::Tls::Require;
    case TSendMailAction::utUseExplicitTLS: return SmtpOptions::Tls::Explicit;
    case TSendMailAction::utNoTLSSupport: break;
    }
    return SmtpOptions::Tls::None;
}

// The sender as one mailbox; a text that reads as none is kept as the
// address, so that the message writer still sees every character of it.
MailAddress senderOf(const QString &text)
{
    // Of several mailboxes the first is taken and the rest are dropped.
    const QList<MailAddress> list = ParseMailAddressList(text);
    if (!list.isEmpty())
        return list.first();
    return MailAddress{QString(), text.trimmed()};
}

// The file names of the expanded Attach text: separated by ";", blank
// names dropped.
QStringList attachmentNames(const QString &attach)
{
    QStringList names;
    // Names are trimmed as well: "a.pdf; ;b.pdf " splits into three parts and gives "a.pdf" and
    // "b.pdf". A file name that itself contains ";" cannot be given.
    for (const QString &name : attach.split(u';')) {
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    }
    return names;
}

MailAttachment readAttachment(const QString &name)
{
    const QString path = StoredPath(name);
    const QFileInfo info(path);
    // Folders are refused here along with missing files. Both errors quote the name as the script
    // gave it, not the resolved path.
    if (!info.isFile())
        throw Exception(ActionTexts::MailCannotFind + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(name, file.errorString()));
    MailAttachment attachment;
    attachment.FileName = info.fileName();
    // The id is the bare file name in angle brackets, so an HTML body can show an attached
    // logo.png as cid:logo.png.
    attachment.ContentId = u'<' + info.fileName() + u'>';
    attachment.Content = file.readAll();
    return attachment;
}

} // namespace

QString TSendMailAction::BodyText() const
{
    // The lines "Hi" and "Bob" give "Hi", CR LF, "Bob", CR LF; an empty Body gives an empty text.
    QString text;
    for (const QString &line : Body)
        text += line + QLatin1String("\r\n");
    return text;
}

MailMessage TSendMailAction::BuildMessage() const
{
    TJuxtornScript *project = GetProject();
    MailMessage message;
    // From and Sender are the same mailbox, and Execute uses its address as the envelope sender.
    message.From = message.Sender = senderOf(project->GetVarText(Sender, nfaException));
    message.To = ParseMailAddressList(project->GetVarText(SendTo, nfaException));
    message.Cc = ParseMailAddressList(project->GetVarText(Cc, nfaException));
    message.Bcc = ParseMailAddressList(project->GetVarText(Bcc, nfaException));
    message.Subject = project->GetVarText(Subject, nfaException);
    message.Body = project->GetVarText(BodyText(), nfaException);
    // The test runs on the expanded body, so a variable can supply the HTML. It is exact: "<html>"
    // must be the very first characters, in lower case, or the mail goes out as plain text.
    message.BodyType = message.Body.startsWith(QLatin1String("<html>")) ? QStringLiteral("text/html")
                                                                        : QStringLiteral("text/plain");
    message.Mailer = ActionTexts::MailAgent;
    // One attachment that cannot be read raises and stops the whole mail, since the exception
    // leaves BuildMessage.
    for (const QString &name : attachmentNames(project->GetVarText(Attach, nfaException)))
        message.Attachments.append(readAttachment(name));
    return message;
}

void TSendMailAction::Execute()
{
    TJuxtornScript *project = GetProject();
    SmtpOptions options;
    options.Host = Host;
    options.Port = Port;
    options.UserName = project->GetVarText(UserName, nfaException);
    options.Password = project->GetVarText(Password, nfaException);
    options.UseTls = tlsMode(TLS);
    options.ConnectTimeoutMs = project->HttpTimeout;
    options.InactivityTimeoutMs = project->HttpTimeout;
    // The client can ask this during the transfer whether to stop. The lambda holds a bare
    // pointer, so the project must outlive the Send call.
    options.Cancelled = [project] { return project->Cancel(); };

    // Everything that can fail on this side (templates, header values,
    // files) fails here, before a connection is made.
    const MailMessage message = BuildMessage();
    const QByteArray text = message.Write();
    SmtpClient::Send(options, message.From.Address, message.Recipients(), text);
    // Only the To addresses are logged; the Cc and Bcc lists are not passed to the log text.
    LogExecuted(ActionTexts::MailSentTo.arg(MailAddressListText(message.To)));
}

void TSendMailAction::DebugInfo(QStringList &sl)
{
    TJuxActionBase::DebugInfo(sl);
    TJuxtornScript *project = GetProject();
    // The texts are expanded with nfaIgnore here, where sending uses nfaException.
    sl.append(ActionTexts::MailDebugSender + project->GetVarText(Sender, nfaIgnore));
    sl.append(ActionTexts::MailDebugSendTo + project->GetVarText(SendTo, nfaIgnore));
    // Cc and Bcc get a line only if their template is filled in; the test looks at the template,
    // not at its expanded text.
    if (!Cc.isEmpty())
        sl.append(ActionTexts::MailDebugCc + project->GetVarText(Cc, nfaIgnore));
    if (!Bcc.isEmpty())
        sl.append(ActionTexts::MailDebugBcc + project->GetVarText(Bcc, nfaIgnore));
    sl.append(ActionTexts::MailDebugSubject + project->GetVarText(Subject, nfaIgnore));
    sl.append(ActionTexts::MailDebugMsg);
    sl.append(project->GetVarText(BodyText(), nfaIgnore));
}

void TSendMailAction::Validate()
{
    TJuxActionBase::Validate();
    // Each test adds its own message and none returns early, so that one pass reports all the
    // empty settings. Cc, Bcc and Attach may stay empty.
    if (Host.isEmpty())
        Errors.append(ActionTexts::DefineHost);
    if (Sender.isEmpty())
        Errors.append(ActionTexts::DefineSender);
    if (SendTo.isEmpty())
        Errors.append(ActionTexts::DefineSendTo);
    if (Subject.isEmpty())
        Errors.append(ActionTexts::DefineSubject);
    if (Body.isEmpty())
        Errors.append(ActionTexts::DefineBody);
}

void TSendMailAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    // The body is checked as the one joined text that BuildMessage expands, not line by line.
    for (const QString &text : {Sender, SendTo, Cc, Bcc, Subject, BodyText()})
        project->ValidateVarText(text);
}

const NameRules &TSendMailAction::GetNameRules() const
{
    auto full = [](const char *property) {
        return NameRule{property, NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot};
    };
    // Cc and Bcc differ from the other settings in the last two rules, so they need a helper of
    // their own.
    auto onlyActionRename = [](const char *property) {
        return NameRule{property, NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced};
    };
    // Built on the first call only; later calls return a reference to the same object.
    static const NameRules rules{full("Host"),    full("UserName"),         full("Password"),
                                 full("Sender"),  full("SendTo"),           onlyActionRename("Cc"),
                                 onlyActionRename("Bcc"), full("Subject"),  full("Attach"),
                                 full("Body")};
    return rules;
}
