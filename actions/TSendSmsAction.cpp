/*
 * Sends a text message by an HTTP POST to one of two gateways. Execute expands the number and
 * picks SendArctur, which posts an XML packet as a form field and reads an XML answer, or
 * SendInfobip, which posts JSON and goes by the HTTP status alone. Both take their address from
 * gatewayUrl and their common options from gatewayRequest, then add their own headers and content.
 * Failure leaves either path as an exception, so the success line is logged only after the gateway
 * accepted the message.
 */
#include "actions/TSendSmsAction.h"

#include "actions/SmsGatewaySettings.h"
#include "core/json/JsonValue.h"
#include "core/json/JsonWriter.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TMessageType.h"
#include "core/support/Base64.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/xml/XmlDocument.h"

#include <QUuid>

namespace {

// Both paths start with a slash; gatewayUrl relies on that, as it strips the slashes at the end of
// the base and adds none.
const QString ArcturPath = QStringLiteral("/gateway/receiver.php");
const QString InfobipPath = QStringLiteral("/sms/1/text/single");

QString gatewayUrl(const QString &base, const QString &path)
{
    // An empty setting means that the gateway is not set up, and it raises before any request is
    // built.
    if (base.isEmpty())
        throw Exception(ActionTexts::SmsGatewayNotConfigured);
    QString url = base;
    // A loop, so that a base ending in "//" loses both slashes and the joined address has exactly
    // one at the seam.
    while (url.endsWith(u'/'))
        url.chop(1);
    return url + path;
}

// What both gateways' requests share.
HttpRequest gatewayRequest(TJuxtornScript *project, const QString &url)
{
    HttpRequest request;
    request.Url = url;
    request.Method = QByteArrayLiteral("POST");
    request.UserAgent = ActionTexts::HttpUserAgent;
    request.ConnectTimeoutMs = project->HttpTimeout;
    request.InactivityTimeoutMs = project->HttpTimeout;
    // The lambda keeps a bare pointer to the project, which must therefore outlive the request.
    request.Cancelled = [project] { return project->Cancel(); };
    return request;
}

void addLeaf(XmlNode parent, const char *name, const QString &value)
{
    // The parent is passed by value, yet the child lands in the caller's document: an XmlNode is a
    // handle to a node, not a copy of it.
    parent.AddChild(QLatin1String(name)).SetValue(value);
}

// The first gateway's answer as it is read: trimmed, single quotes turned
// into double quotes, line breaks and tabs removed.
QString preparedAnswer(const QByteArray &body)
{
    // Removing the line breaks also cleans the values: a status written as "ok" on a line of its
    // own reads as exactly "ok" in answerIsOk. Spaces inside the text stay.
    QString answer = QString::fromUtf8(body).trimmed();
    answer.replace(u'\'', u'"');
    answer.remove(u'\r').remove(u'\n').remove(u'\t');
    return answer;
}

bool answerIsOk(const QString &answer)
{
    XmlDocument document;
    document.LoadFromText(answer);
    const XmlNode root = document.DocumentElement();
    // The root must be named "response", in lower case; anything else counts as a refusal.
    if (root.IsNull() || root.Name() != QLatin1String("response"))
        return false;
    for (XmlNode child = root.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        // The first status element directly under the root decides, and later ones are not looked
        // at. Its value must be exactly "ok", so "OK" is a failure, as is an answer with no
        // status.
        if (child.NodeKind() == XmlNode::Element && child.Name() == QLatin1String("status"))
            return child.Value() == QLatin1String("ok");
    }
    return false;
}

} // namespace

QString TSendSmsAction::ArcturPacket(const QString &userName, const QString &password, const QString &number,
                                     const QString &text)
{
    XmlDocument document;
    // Without indentation the writer adds no white space of its own between the elements.
    document.SetAutoIndent(false);
    XmlNode packet = document.Top().AddChild(QStringLiteral("sms_packet"));
    XmlNode header = packet.AddChild(QStringLiteral("packet_header"));
    addLeaf(header, "packet_guid", QStringLiteral("0"));
    addLeaf(header, "use_guid_check", QStringLiteral("0"));
    addLeaf(header, "use_md5_check", QStringLiteral("0"));
    addLeaf(header, "service_requester_user", userName);
    addLeaf(header, "service_requester_pass", password);
    XmlNode item = packet.AddChild(QStringLiteral("packet_body")).AddChild(QStringLiteral("sms_item"));
    // Each call makes a new id, so two packets with the same number and text still differ. It is
    // 36 characters long, upper case and without braces.
    addLeaf(item, "item_guid", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    addLeaf(item, "phone_number", number);
    addLeaf(item, "receiver_desc", ActionTexts::SmsReceiverDesc);
    addLeaf(item, "content", text);
    QString xml = QString::fromUtf8(document.Save()).trimmed();
    // The replacement runs over the finished XML, so it reaches the quotes around attribute values
    // and any literal double quote in the values alike.
    xml.replace(u'"', u'\'');
    xml.remove(QLatin1String("\r\n"));
    return xml;
}

QString TSendSmsAction::InfobipBody(const QString &sender, const QString &number, const QString &text)
{
    JsonValue body = JsonValue::object();
    body.add(QStringLiteral("from"), JsonValue::string(sender));
    body.add(QStringLiteral("to"), JsonValue::string(number));
    // The message text is trimmed here, while ArcturPacket passes it on as it is.
    body.add(QStringLiteral("text"), JsonValue::string(text.trimmed()));
    return JsonWriter::write(body);
}

void TSendSmsAction::Execute()
{
    const QString number = GetProject()->GetVarText(Number, nfaException);
    // Any provider other than spInfobip goes to the first gateway.
    if (Provider == spInfobip)
        SendInfobip(number);
    else
        SendArctur(number);
}

void TSendSmsAction::SendArctur(const QString &number)
{
    TJuxtornScript *project = GetProject();
    // The address comes first, so a gateway that is not set up raises before the credentials and
    // the body are expanded.
    const QString url = gatewayUrl(SmsGatewaySettings::program().ArcturUrl, ArcturPath);
    HttpRequest request = gatewayRequest(project, url);
    request.Headers = {QStringLiteral("Accept: application/xml"), QStringLiteral("Accept-Charset: utf-8")};
    const QString packet = ArcturPacket(project->GetVarText(UserName, nfaException),
                                        project->GetVarText(Password, nfaException), number,
                                        project->GetVarText(Body, nfaException));
    HttpFormField field;
    field.Name = QStringLiteral("xml_input");
    field.Content = packet.toUtf8();
    field.TransferEncoding = QStringLiteral("8bit");
    request.Form = {field};

    // Declared outside the try block so that the handler can quote it; it is still empty if
    // Perform itself threw.
    QString answer;
    try {
        const HttpResponse response = HttpClient::Perform(request);
        answer = preparedAnswer(response.Body);
        // Both the status and the answer must be good: a 200 whose status element is not "ok"
        // fails, and so does a 500 with an "ok" answer.
        if (response.Status < 200 || response.Status > 299 || !answerIsOk(answer))
            throw Exception(answer);
    } catch (const EAbort &) {
        // This handler must come before the general one, so that an abort passes through unchanged
        // instead of being reported as a gateway error.
        throw;
    } catch (const std::exception &) {
        throw Exception(ActionTexts::SmsUnknownError + answer);
    }
    LogExecuted(ActionTexts::SmsSentTo + number);
}

void TSendSmsAction::SendInfobip(const QString &number)
{
    TJuxtornScript *project = GetProject();
    const QString url = gatewayUrl(SmsGatewaySettings::program().InfobipUrl, InfobipPath);
    HttpRequest request = gatewayRequest(project, url);
    // Base64 without line breaks, so that long credentials stay one header.
    const QString credentials = EncodeBase64String(project->GetVarText(UserName, nfaException) + u':'
                                                   + project->GetVarText(Password, nfaException))
                                    .remove(u'\r')
                                    .remove(u'\n');
    // For the user "u" and the password "p" the encoded text is "u:p", which gives "Basic dTpw".
    request.Headers = {QStringLiteral("Content-Type: application/json; charset=utf-8"),
                       QStringLiteral("Accept: application/json"),
                       QStringLiteral("Authorization: Basic ") + credentials};
    request.Body = InfobipBody(project->GetVarText(Sender, nfaException), number,
                               project->GetVarText(Body, nfaException))
                       .toUtf8();
    // There is no try block here, so an exception from the client reaches the caller as it is.
    const HttpResponse response = HttpClient::Perform(request);
    if (response.Status < 200 || response.Status > 299) {
        // The gateway's explanation goes into the messages, since the exception below carries only
        // the status line. The body is filled in by the last arg call, so a "%1" inside it is not
        // taken for a placeholder.
        project->AddMessage(Prefix, this,
                            ActionTexts::SmsErrorCode.arg(response.Status).arg(QString::fromUtf8(response.Body)),
                            mtActionError, false, false);
        throw Exception(response.StatusLine);
    }
    LogExecuted(ActionTexts::SmsSentTo + number);
}

void TSendSmsAction::Validate()
{
    TJuxActionBase::Validate();
    if (UserName.isEmpty())
        Errors.append(ActionTexts::FtpDefineUsername);
    if (Password.isEmpty())
        Errors.append(ActionTexts::FtpDefinePassword);
    if (Number.isEmpty())
        Errors.append(ActionTexts::DefineNumber);
    // Required for either provider, although only SendInfobip reads it.
    if (Sender.isEmpty())
        Errors.append(ActionTexts::DefineSender);
    if (Body.isEmpty())
        Errors.append(ActionTexts::DefineText);
}

void TSendSmsAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    // These are the templates that the two send methods expand.
    for (const QString &text : {UserName, Password, Number, Sender, Body})
        project->ValidateVarText(text);
}

const NameRules &TSendSmsAction::GetNameRules() const
{
    auto rule = [](const char *property) {
        return NameRule{property, NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot};
    };
    static const NameRules rules{rule("UserName"), rule("Password"), rule("Number"), rule("Body")};
    return rules;
}
