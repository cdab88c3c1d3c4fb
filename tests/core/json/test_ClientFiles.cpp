/*
 * Checks the exchange of files with clients: uploads and downloads carried as base64 in JSON,
 * files sent as a response, client databases, and the small helpers for headers and MIME types.
 * The file tests work in a temporary folder, so each starts with an empty one and can check
 * exactly what was written. Failures are reported in two ways: SaveUploadedFile, SendFileResponse
 * and SaveClientDatabase throw an Exception, while FileDownloadJson puts the text into the reply's
 * "error" member.
 */
#include "core/json/ClientFiles.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/support/Exception.h"
#include "tests/support/DataFolderGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds an upload request whose "msg" names the subfolder to write to; left empty, the file goes
// directly into the base folder. The content is base64, as the "data" member is text.
JsonValue uploadRequest(const QString &fileName, const QByteArray &content, const QString &msg = {})
{
    JsonValue request = JsonValue::object();
    request.add("cmd", JsonValue::string("SendImg"));
    request.add("msg", JsonValue::string(msg));
    request.add("filename", JsonValue::string(fileName));
    request.add("data", JsonValue::string(QString::fromLatin1(content.toBase64())));
    return request;
}

QString errorOf(const JsonValue &reply)
{
    const JsonValue *error = reply.find(u"error");
    return error ? error->toString() : QStringLiteral("<none>");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failing ASSERT returns from this helper only, not from the test that called it, and it
    // needs a function returning void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ClientFiles, OnlyPlainFileNames)
{
    struct Case { QString name; bool plain; };
    // Backslash and colon are refused on every platform, not only where they separate paths. The
    // last name ends in a null character, which C functions would take as the end of the name.
    const Case cases[] = {
        {"photo.jpg", true}, {"a b.pdf", true}, {".hidden", true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false},
        {"/etc/passwd", false}, {"a\\b", false}, {"C:x.pdf", false}, {QString("a") + QChar(0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name.toStdString();
}

TEST(ClientFiles, UploadWritesTheDecodedFileInsideTheFolder)
{
    QTemporaryDir folder;
    JsonValue reply = JsonValue::object();
    // The folder starts empty, so the "orders" subfolder has to be created by the call itself.
    SaveUploadedFile(uploadRequest("photo.png", "PNGDATA", "orders"), reply, folder.path(), 1000);
    EXPECT_EQ(errorOf(reply), "");
    QFile file(folder.filePath("orders/photo.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "PNGDATA");
}

TEST(ClientFiles, UploadRefusesNamesOutsideTheFolderAndOversizedFiles)
{
    QTemporaryDir folder;
    struct Case { QString fileName; QString msg; };
    // The first four cases have a bad file name, the last two a good one with a bad subfolder in
    // "msg"; both parts must be plain names.
    const Case refused[] = {{"../x", ""}, {"a/b", ""}, {"/tmp/x", ""}, {"", ""}, {"x.png", ".."}, {"x.png", "a/b"}};
    for (const Case &c : refused) {
        JsonValue reply = JsonValue::object();
        EXPECT_THROW(SaveUploadedFile(uploadRequest(c.fileName, "x", c.msg), reply, folder.path(), 1000),
                     Exception)
            << c.fileName.toStdString() << " " << c.msg.toStdString();
    }
    JsonValue reply = JsonValue::object();
    // 2000 bytes become 2668 base64 characters, so the upload is over the limit of 1000 whether it
    // is measured before or after decoding.
    EXPECT_THROW(SaveUploadedFile(uploadRequest("big.png", QByteArray(2000, 'x')), reply, folder.path(), 1000),
                 Exception);
    EXPECT_FALSE(QFile::exists(folder.filePath("big.png")));
    // None of the refused uploads may leave a file in the base folder, not even a partial one
    // under another name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

TEST(ClientFiles, DownloadGivesBase64OrTheErrorText)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("report.PDF"), QByteArray(100, 'r'));
    writeFile(folder.filePath("notes.txt"), "n");
    const auto download = [&](const QString &name) {
        JsonValue request = JsonValue::object();
        request.add("filename", JsonValue::string(name));
        JsonValue reply = JsonValue::object();
        FileDownloadJson(request, reply, folder.path());
        return reply;
    };
    // The extension is in capitals, so the check of the file kind must ignore case.
    const JsonValue ok = download("report.PDF");
    EXPECT_EQ(errorOf(ok), "");
    const QString data = ok.find(u"data")->toString();
    EXPECT_TRUE(data.endsWith("\r\n"));
    // 100 bytes give 136 base64 characters, broken after 76: one line of 76 and one of 60, each
    // ending in CR LF. Decoding skips the line breaks.
    EXPECT_EQ(data.indexOf("\r\n"), 76);
    EXPECT_EQ(QByteArray::fromBase64(data.toLatin1()), QByteArray(100, 'r'));

    struct Case { QString name; QString error; };
    const Case failures[] = {
        {"missing.pdf", "File does not exists."},
        {"notes.txt", "Can not download this type of the file."},
        {"../report.PDF", "\"../report.PDF\" is not a plain file name."},
    };
    for (const Case &c : failures) {
        const JsonValue reply = download(c.name);
        EXPECT_EQ(errorOf(reply), c.error);
        // A failed download must not carry a "data" member at all, not even an empty one.
        EXPECT_EQ(reply.find(u"data"), nullptr);
    }
}

TEST(ClientFiles, SendFileResponseChecksExistenceAndKind)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("list.xls"), "xls");
    writeFile(folder.filePath("run.sh"), "sh");
    const FileReply reply = SendFileResponse("list.xls", folder.path());
    EXPECT_EQ(reply.size, 3);
    struct Case { QString name; QString error; };
    const Case failures[] = {
        {"gone.pdf", "File does not exists."},
        {"run.sh", "Cannot download this type of file."},
        {"../list.xls", "\"../list.xls\" is not a plain file name."},
    };
    for (const Case &c : failures) {
        try {
            SendFileResponse(c.name, folder.path());
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.name.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), c.error);
        }
    }
}

TEST(ClientFiles, ClientDatabaseGoesToTheClientsFolder)
{
    DataFolderGuard data;
    // The client id becomes a folder name, so it has to be plain and not empty: the two calls at
    // the end must throw.
    const QString path = SaveClientDatabase("17", "SQLite format 3");
    EXPECT_TRUE(path.endsWith("/Clients/17/RTDatabase.s3db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "SQLite format 3");
    EXPECT_THROW(SaveClientDatabase("../17", "x"), Exception);
    EXPECT_THROW(SaveClientDatabase("", "x"), Exception);
}

TEST(ClientFiles, HeadersAndRequestTexts)
{
    const QStringList headers{"Host: localhost", "CMD: dl", "appid: 17", "params: Report1", "fileName: a.pdf"};
    // Header names are compared without regard to case, and the space after the colon is dropped
    // from the value.
    EXPECT_EQ(GetRequestHeader(headers, "cmd"), "dl");
    EXPECT_EQ(GetRequestHeader(headers, "filename"), "a.pdf");
    EXPECT_EQ(GetRequestHeader(headers, "missing"), "");
    // The whole name up to the colon must match, so "appidx" is not taken for "appid"; a value
    // without a leading space is accepted too.
    EXPECT_EQ(GetRequestHeader({"appidx: 1", "appid:2"}, "appid"), "2");
    // The "params" header goes out as "script", while Host and fileName are left out.
    EXPECT_EQ(RequestJsonFromHeaders(headers), R"({"cmd":"dl","appid":"17","script":"Report1"})");
    EXPECT_EQ(ScriptRequestJson("Report/1"), R"({"cmd":"get","script":"Report\/1"})");
    EXPECT_EQ(MimeTypeOfFile("a.JPG"), "image/jpeg");
    EXPECT_EQ(MimeTypeOfFile("a.png"), "image/png");
    EXPECT_EQ(MimeTypeOfFile("a.pdf"), "application/pdf");
    // An unknown extension gives an empty type instead of a general one.
    EXPECT_EQ(MimeTypeOfFile("a.csv"), "");
}
