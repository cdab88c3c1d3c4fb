#pragma once

#include "core/json/JsonValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// The parts of the mobile apps' HTTP and JSON protocol that do not depend on
// who runs the scripts: the server (with its triggers) and the designer's
// debug endpoint (with its open script) both answer through them.
namespace MobileAppProtocol {

// How a request is answered: a GET runs a script and sends its file; any
// other method with a header "cmd" is a file command answered through the
// reply headers; otherwise the body is JSON.
enum class RequestKind { Get, HeaderCommand, JsonBody };

// The kind of a request; for a header command, command receives its value.
RequestKind KindOf(const QString &method, const QStringList &rawHeaders, QString *command);

// The path of a GET split at its first "/" after the leading one: "/a/b/c"
// gives "a" and "b/c"; without a further "/" the whole rest is First and
// HasRest is false.
struct GetPath
{
    QString First;
    QString Rest;
    bool HasRest = false;
};
GetPath SplitGetPath(const QString &target);

// The content type of every JSON reply.
inline const QByteArray JsonContentType = "text/html; charset=utf-8";

// The reply headers of a failed header command or GET: "status" "error"
// and "error" with the message's UTF-8 bytes.
QList<std::pair<QByteArray, QByteArray>> ErrorHeaders(const QString &message);

// Clears what the reply holds and gives it the error headers.
template<class Reply>
void SetErrorHeaders(Reply &reply, const QString &message)
{
    reply.Body.clear();
    reply.BodyFile.clear();
    reply.ContentType.clear();
    reply.Headers.clear();
    for (const auto &[name, value] : ErrorHeaders(message))
        reply.SetHeader(name, value);
}

// The text member of an object; empty when it is missing or not a text.
QString MemberText(const JsonValue &object, QStringView name);
// A JSON object of the pairs, in their order, as text.
QString ObjectText(std::initializer_list<std::pair<QString, JsonValue>> pairs);

// {"ok":"1"}
QString PingReply();
// {"error":"","status":0}
QString StatusReply();
// {"error": message}: a failed version 2 request.
QString ErrorReply(const QString &message);
// {"Error":true,"Message": message}: a failed version 1 request.
QString Version1ErrorReply(const QString &message);
// {"Object": reply}, the reply as one JSON text.
QString Envelope(const QString &reply);

// The body as a JSON object; nothing when it is not one, in which case the
// raw body is kept in "jsonerror.log" in the product data folder for whoever
// looks into a misbehaving app (keptInLog tells whether that worked).
std::optional<JsonValue> ParseBody(const QByteArray &body, bool *keptInLog = nullptr);

// Whether the body has a text member "cmd" (a version 2 request).
bool IsVersion2(const JsonValue &body);

// A version 1 body: without an integer "ver" the real request is the JSON
// text of its "Object", and the reply goes back inside an envelope; with
// "ver" 1 or more the body is the request and the reply goes back as it is.
bool Version1Enveloped(const JsonValue &body);
JsonValue Version1Request(const JsonValue &body);
// The request that a version 1 body without "ver" holds as its "Object".
JsonValue EnvelopedRequest(const JsonValue &body);

// A file that an app asks for: the folder that holds it, which must be root
// or one inside it, and its plain name there.
std::pair<QString, QString> DownloadLocation(const QString &given, const QString &root);
// The subfolder "msg" of the uploads folder (created), or the folder itself.
QString UploadFolder(const QString &folder, const QString &subfolder);

// The reply of "SendImg": the upload saved into folder.
QString UploadReply(const JsonValue &body, const QString &folder, qint64 maxBytes);
// The reply of the JSON "dl": the file "filename" inside root as Base64, or
// the failure in "error".
QString DownloadReply(const JsonValue &body, const QString &root);

} // namespace MobileAppProtocol
