/*
 * Sorts incoming app requests, unwraps their bodies and builds the reply texts, without keeping
 * state between calls. KindOf picks the route; a JSON body goes through ParseBody, then
 * IsVersion2, and a version 1 body through Version1Request, with Version1Enveloped telling whether
 * the reply must be wrapped by Envelope. Replies are put together as JsonValue objects and written
 * by JsonWriter. The file functions settle the folder first and leave reading and saving to the
 * client file helpers.
 */
#include "core/json/MobileAppProtocol.h"

#include "core/files/FileUtils.h"
#include "core/json/ClientFiles.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/json/TJSONString2.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/HeaderLines.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace MobileAppProtocol {

RequestKind KindOf(const QString &method, const QStringList &rawHeaders, QString *command)
{
    // GET is tested first, so a "cmd" header on a GET has no effect.
    if (method.compare(u"GET", Qt::CaseInsensitive) == 0)
        return RequestKind::Get;
    if (const auto cmd = FindHeader(rawHeaders, QStringLiteral("cmd"))) {
        if (command)
            *command = *cmd;
        return RequestKind::HeaderCommand;
    }
    return RequestKind::JsonBody;
}

GetPath SplitGetPath(const QString &target)
{
    const QString uri = target.mid(1);
    const qsizetype slash = uri.indexOf(u'/');
    // HasRest tells "/a" from "/a/": both give "a" and an empty Rest, but the second has a further
    // slash.
    if (slash < 0)
        return {uri, QString(), false};
    return {uri.left(slash), uri.mid(slash + 1), true};
}

QList<std::pair<QByteArray, QByteArray>> ErrorHeaders(const QString &message)
{
    return {{"status", "error"}, {"error", message.toUtf8()}};
}

QString MemberText(const JsonValue &object, QStringView name)
{
    const JsonValue *member = object.find(name);
    return member && member->isString() ? member->toString() : QString();
}

QString ObjectText(std::initializer_list<std::pair<QString, JsonValue>> pairs)
{
    JsonValue object = JsonValue::object();
    for (const auto &[name, value] : pairs)
        object.add(name, value);
    return JsonWriter::write(object);
}

QString PingReply()
{
    return ObjectText({{QStringLiteral("ok"), TJSONString2::Value(QStringLiteral("1"))}});
}

QString StatusReply()
{
    return ObjectText({{QStringLiteral("error"), TJSONString2::Value(QString())},
                       {QStringLiteral("status"), JsonValue::integer(0)}});
}

QString ErrorReply(const QString &message)
{
    return ObjectText({{QStringLiteral("error"), TJSONString2::Value(message)}});
}

QString Version1ErrorReply(const QString &message)
{
    return ObjectText({{QStringLiteral("Error"), JsonValue::boolean(true)},
                       {QStringLiteral("Message"), TJSONString2::Value(message)}});
}

QString Envelope(const QString &reply)
{
    // The reply becomes a string value, so its quotes are escaped a second time: {"ok":"1"} turns
    // into {"Object":"{\"ok\":\"1\"}"}.
    return ObjectText({{QStringLiteral("Object"), TJSONString2::Value(reply)}});
}

std::optional<JsonValue> ParseBody(const QByteArray &body, bool *keptInLog)
{
    JsonValue parsed;
    try {
        parsed = JsonReader::parse(QString::fromUtf8(body));
    } catch (const std::exception &) {
        // A failed parse becomes null, so it takes the same path below as valid JSON of another
        // kind, such as [1].
        parsed = JsonValue();
    }
    if (parsed.isObject())
        return parsed;
    // The last body that could not be read is kept.
    QSaveFile log(ProductDataPath() + CoreTexts::JsonErrorLogFileName);
    // QSaveFile replaces the old log at commit. If opening or writing fails, commit is skipped and
    // the earlier log stays. The failure is reported through keptInLog and does not raise.
    const bool kept = log.open(QIODevice::WriteOnly) && log.write(body) == body.size() && log.commit();
    if (keptInLog)
        *keptInLog = kept;
    return std::nullopt;
}

bool IsVersion2(const JsonValue &body)
{
    const JsonValue *cmd = body.find(u"cmd");
    return cmd && cmd->isString();
}

namespace {

bool hasVersion(const JsonValue &body)
{
    const JsonValue *ver = body.find(u"ver");
    // A "ver" given as text, such as "1", does not count as a version.
    return ver && ver->kind() == JsonValue::Kind::Integer;
}

} // namespace

bool Version1Enveloped(const JsonValue &body)
{
    // hasVersion must come first: it ensures that find does not return null on the right-hand
    // side.
    return !hasVersion(body) || body.find(u"ver")->toInteger() < 1;
}

JsonValue Version1Request(const JsonValue &body)
{
    return hasVersion(body) ? body : EnvelopedRequest(body);
}

JsonValue EnvelopedRequest(const JsonValue &body)
{
    const JsonValue *object = body.find(u"Object");
    if (!object || !object->isString())
        throw Exception(CoreTexts::NoRequestObject);
    try {
        return JsonReader::parse(object->toString());
    } catch (const std::exception &) {
        throw Exception(CoreTexts::RequestNotJson);
    }
}

std::pair<QString, QString> DownloadLocation(const QString &given, const QString &root)
{
    // cleanPath resolves ".." in the joined path before the folder is taken from it.
    // canonicalFilePath then follows symbolic links, so both folders are compared in their real
    // form; it returns an empty text for a path that does not exist.
    const QString path = QDir::cleanPath(QDir(root).absoluteFilePath(given));
    const QFileInfo info(path);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (canonicalRoot.isEmpty() || folder.isEmpty())
        throw Exception(CoreTexts::FileDoesNotExist);
    // With the root /srv/files, the name ../x.txt leads to the folder /srv and is refused. The
    // added "/" keeps a sibling such as /srv/files2 from matching the root as a mere prefix.
    if (folder != canonicalRoot && !folder.startsWith(canonicalRoot + u'/'))
        throw Exception(CoreTexts::OutsideFolder.arg(given));
    return {folder, info.fileName()};
}

QString UploadFolder(const QString &folder, const QString &subfolder)
{
    if (subfolder.isEmpty())
        return folder;
    // The name is checked before it is joined to the folder and before anything is created on
    // disk.
    if (!IsPlainFileName(subfolder))
        throw Exception(CoreTexts::NotAPlainFileName.arg(subfolder));
    const QString path = QDir(folder).filePath(subfolder);
    // mkpath also succeeds when the folder is already there, so repeated uploads pass.
    if (!QDir().mkpath(path))
        throw Exception(QStringLiteral("Cannot create folder \"%1\".").arg(path));
    return path;
}

QString UploadReply(const JsonValue &body, const QString &folder, qint64 maxBytes)
{
    JsonValue reply = JsonValue::object();
    // Nothing is caught here, unlike in DownloadReply: an exception while saving reaches the
    // caller.
    SaveUploadedFile(body, reply, folder, maxBytes);
    return JsonWriter::write(reply);
}

QString DownloadReply(const JsonValue &body, const QString &root)
{
    JsonValue reply = JsonValue::object();
    try {
        const auto [folder, name] = DownloadLocation(MemberText(body, u"filename"), root);
        JsonValue request = JsonValue::object();
        // The helper gets the folder separately, so its request carries just the plain file name.
        request.add(QStringLiteral("filename"), TJSONString2::Value(name));
        FileDownloadJson(request, reply, folder);
    } catch (const std::exception &error) {
        // The reply may be partly filled when the exception arrives; a new object leaves "error"
        // as its sole member.
        reply = JsonValue::object();
        reply.add(QStringLiteral("error"), TJSONString2::Value(QString::fromUtf8(error.what())));
    }
    return JsonWriter::write(reply);
}

} // namespace MobileAppProtocol
