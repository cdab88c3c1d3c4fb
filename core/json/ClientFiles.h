#pragma once

#include "core/json/JsonValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files that mobile apps send and fetch through the HTTP protocol of the
// server and the designer. Every name a request gives must be a plain file
// name: it stays inside the folder being served.

// Whether name is a plain file name: not empty, no folder part, no drive, not
// "." or "..".
bool IsPlainFileName(const QString &name);

// The value of the first raw header line named name (letter case ignored),
// blanks after the colon dropped; empty when there is none.
QString GetRequestHeader(const QStringList &rawHeaderLines, const QString &name);

// Stores a client's posted database as "RTDatabase.s3db" in the folder of
// app id appId under the product data folder's "Clients" (folders created,
// file replaced); returns the file's path.
QString SaveClientDatabase(const QString &appId, const QByteArray &body);

// "image/jpeg", "image/png" or "application/pdf" by extension, else "".
QString MimeTypeOfFile(const QString &name);

// {"cmd":"get","script":value}
QString ScriptRequestJson(const QString &value);

// The request of a header-only call: "cmd", "appid" and "params" (as
// "script") taken from the header lines in their order.
QString RequestJsonFromHeaders(const QStringList &rawHeaderLines);

// The upload command: the Base64 "data" of the request becomes the file
// "filename" in folder, or in its subfolder "msg" when given (created). The
// file is written whole or not at all. Raises for names that are not plain
// and for files larger than maxBytes. The reply gets "error" = "".
void SaveUploadedFile(const JsonValue &request, JsonValue &reply, const QString &folder,
                      qint64 maxBytes);

// The download command: the file "filename" in folder, of an allowed kind,
// as Base64 "data" in the reply, or the failure in "error".
void FileDownloadJson(const JsonValue &request, JsonValue &reply, const QString &folder);

// A file to send as a reply's whole content.
struct FileReply
{
    QString path;
    qint64 size = 0;
};

// Checks a file named for sending as a reply: it must exist and be of an
// allowed kind. name is a plain name inside folder, or, with an empty folder,
// a path the caller already trusts.
FileReply SendFileResponse(const QString &name, const QString &folder);

// The size of uploads unless a program sets another.
inline constexpr qint64 DefaultUploadLimit = 64LL * 1024 * 1024;
