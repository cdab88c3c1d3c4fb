/*
 * Turns client requests into file reads and writes below given folders, and builds small JSON
 * requests. Names that are joined to a folder first pass requirePlainName, which throws for
 * anything that could lead elsewhere. Writing goes through writeWhole, which replaces a file in
 * one step. Failures are thrown as Exception, except that FileDownloadJson catches them and puts
 * the message into the reply.
 */
#include "core/json/ClientFiles.h"

#include "core/files/FileUtils.h"
#include "core/json/JsonWriter.h"
#include "core/json/TJSONString2.h"
#include "core/support/Base64.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/HeaderLines.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString memberText(const JsonValue &object, QStringView name)
{
    // A missing member reads as an empty string, which requirePlainName then rejects when a file
    // name is needed.
    const JsonValue *member = object.find(name);
    return member ? member->toString() : QString();
}

void requirePlainName(const QString &name)
{
    if (!IsPlainFileName(name))
        throw Exception(CoreTexts::NotAPlainFileName.arg(name));
}

bool hasExtension(const QString &name, std::initializer_list<const char *> extensions)
{
    // suffix() returns the part after the last dot without the dot, so "a.b.PDF" becomes ".PDF"
    // and matches ".pdf".
    const QString suffix = u'.' + QFileInfo(name).suffix();
    for (const char *extension : extensions) {
        if (suffix.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void writeWhole(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    // The order matters: QSaveFile writes to a temporary file and only commit() puts it in place,
    // so a failed open or write leaves an existing file at path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

} // namespace

bool IsPlainFileName(const QString &name)
{
    // Backslash and colon are refused on every platform, not just where they separate folders or
    // drives. A null character would end the name early in a C string.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
           && !name.contains(u'\\') && !name.contains(u':') && !name.contains(QChar(0));
}

QString GetRequestHeader(const QStringList &rawHeaderLines, const QString &name)
{
    return FindHeader(rawHeaderLines, name).value_or(QString());
}

QString SaveClientDatabase(const QString &appId, const QByteArray &body)
{
    requirePlainName(appId);
    const QString folder = ProductDataPath() + QStringLiteral("Clients/") + appId;
    // mkpath also succeeds when the folder is already there, so a repeated upload passes.
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create folder \"%1\".").arg(folder));
    const QString path = folder + QStringLiteral("/RTDatabase.s3db");
    writeWhole(path, body);
    return path;
}

QString MimeTypeOfFile(const QString &name)
{
    // Only these three spellings count, in any letter case: "photo.jpeg" gives an empty result.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"jpg")
        return QStringLiteral("image/jpeg");
    if (suffix == u"png")
        return QStringLiteral("image/png");
    if (suffix == u"pdf")
        return QStringLiteral("application/pdf");
    return QString();
}

QString ScriptRequestJson(const QString &value)
{
    JsonValue request = JsonValue::object();
    request.add(QStringLiteral("cmd"), TJSONString2::Value(QStringLiteral("get")));
    request.add(QStringLiteral("script"), TJSONString2::Value(value));
    return JsonWriter::write(request);
}

QString RequestJsonFromHeaders(const QStringList &rawHeaderLines)
{
    JsonValue request = JsonValue::object();
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("cmd"), QStringLiteral("cmd")},
        {QStringLiteral("appid"), QStringLiteral("appid")},
        {QStringLiteral("params"), QStringLiteral("script")},
    };
    for (const QString &line : rawHeaderLines) {
        // The header "params" is stored under the name "script". add() does not look for an
        // existing member, so a header that comes twice gives two members, of which
        // JsonValue::find returns the first.
        for (const auto &[header, member] : names) {
            if (const auto value = HeaderLineValue(line, header))
                request.add(member, TJSONString2::Value(*value));
        }
    }
    return JsonWriter::write(request);
}

void SaveUploadedFile(const JsonValue &request, JsonValue &reply, const QString &folder,
                      qint64 maxBytes)
{
    const QString subfolder = memberText(request, u"msg");
    const QString fileName = memberText(request, u"filename");
    // Checked before the subfolder is created, so a bad file name leaves no new folder behind.
    requirePlainName(fileName);
    QString target = folder;
    if (!subfolder.isEmpty()) {
        requirePlainName(subfolder);
        target = QDir(folder).filePath(subfolder);
        if (!QDir().mkpath(target))
            throw Exception(QStringLiteral("Cannot create folder \"%1\".").arg(target));
    }
    const QString data = memberText(request, u"data");
    // Four Base64 characters carry three bytes, so the size is estimated before memory is spent on
    // decoding. The 3 spare bytes allow for padding: with a limit of 10, 16 characters give 12 and
    // go on, while 20 give 15 and are refused. The exact check follows after decoding.
    if (data.size() / 4 * 3 > maxBytes + 3)
        throw Exception(CoreTexts::UploadTooLarge.arg(maxBytes));
    const QByteArray content = DecodeBase64Bytes(data.toLatin1());
    if (content.size() > maxBytes)
        throw Exception(CoreTexts::UploadTooLarge.arg(maxBytes));
    writeWhole(QDir(target).filePath(fileName), content);
    reply.set(QStringLiteral("error"), TJSONString2::Value(QString()));
}

void FileDownloadJson(const JsonValue &request, JsonValue &reply, const QString &folder)
{
    // Only Exception is turned into a reply; other exception types pass through to the caller. On
    // failure "data" is left as it was, because both members are set after the last step that can
    // fail.
    try {
        const QString fileName = memberText(request, u"filename");
        requirePlainName(fileName);
        const QString path = QDir(folder).filePath(fileName);
        // Existence is tested before the kind, so a missing file of a refused kind is reported as
        // missing.
        if (!QFileInfo(path).isFile())
            throw Exception(CoreTexts::FileDoesNotExist);
        if (!hasExtension(fileName, {".pdf", ".xlsx", ".jpg", ".png", ".csv"}))
            throw Exception(CoreTexts::CannotDownloadThisTypeOfTheFile);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
        QByteArray text;
        QBuffer target(&text);
        target.open(QIODevice::WriteOnly);
        EncodeBase64Stream(file, target);
        // The line break becomes part of the "data" value, after the encoded text that the buffer
        // wrote into the same array.
        text += "\r\n";
        reply.set(QStringLiteral("error"), TJSONString2::Value(QString()));
        reply.set(QStringLiteral("data"), TJSONString2::Value(QString::fromLatin1(text)));
    } catch (const Exception &error) {
        reply.set(QStringLiteral("error"), TJSONString2::Value(error.message()));
    }
}

FileReply SendFileResponse(const QString &name, const QString &folder)
{
    QString path = name;
    // With an empty folder the name is used as a path and skips the plain-name check.
    if (!folder.isEmpty()) {
        requirePlainName(name);
        path = QDir(folder).filePath(name);
    }
    const QFileInfo info(path);
    if (!info.isFile())
        throw Exception(CoreTexts::FileDoesNotExist);
    // Accepts ".xls" besides the kinds that FileDownloadJson allows.
    if (!hasExtension(name, {".jpg", ".png", ".pdf", ".csv", ".xlsx", ".xls"}))
        throw Exception(CoreTexts::CannotDownloadThisTypeOfFile);
    return {info.absoluteFilePath(), info.size()};
}
