/*
 * Checks the free functions behind the mobile app protocol, from sorting a request and reading its
 * path or body to wrapping replies and resolving download names. Most tests pass plain values
 * straight to a function, often from a table of cases, so no server is involved. Two tests touch
 * the disk: one reads back the log of rejected bodies, the other works in a temporary directory.
 */
#include "core/json/MobileAppProtocol.h"

#include "core/files/FileUtils.h"
#include "core/json/JsonReader.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "tests/support/DataFolderGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace MobileAppProtocol;

// The method is matched in either case, and GET wins over a cmd header, whose value is then not
// reported. For the other methods a cmd header, also matched in either case, decides; without one
// the request counts as a JSON body.
TEST(MobileAppProtocol, RequestKinds)
{
    const struct {
        QString method;
        QStringList headers;
        RequestKind kind;
        QString command;
    } cases[] = {
        {"GET", {"cmd: db"}, RequestKind::Get, ""},
        {"get", {}, RequestKind::Get, ""},
        {"POST", {"Host: x", "CMD: img"}, RequestKind::HeaderCommand, "img"},
        {"PUT", {"cmd: dl"}, RequestKind::HeaderCommand, "dl"},
        {"POST", {"Content-Type: text/plain"}, RequestKind::JsonBody, ""},
    };
    for (const auto &c : cases) {
        // Fresh for each row, so a command left by an earlier row cannot reach the rows that
        // expect an empty one.
        QString command;
        EXPECT_EQ(KindOf(c.method, c.headers, &command), c.kind) << c.method.toStdString();
        EXPECT_EQ(command, c.command);
    }
}

// The split happens at the first slash after the leading one only: "/anything/a/b" gives
// "anything" and "a/b". HasRest is false when there is no second slash.
TEST(MobileAppProtocol, GetPaths)
{
    const struct {
        QString target;
        QString first;
        QString rest;
        bool hasRest;
    } cases[] = {
        {"/trigger/Report1", "trigger", "Report1", true},
        {"/anything/a/b", "anything", "a/b", true},
        {"/Report1", "Report1", "", false},
        {"/", "", "", false},
    };
    for (const auto &c : cases) {
        const GetPath path = SplitGetPath(c.target);
        EXPECT_EQ(path.First, c.first) << c.target.toStdString();
        EXPECT_EQ(path.Rest, c.rest);
        EXPECT_EQ(path.HasRest, c.hasRest);
    }
}

TEST(MobileAppProtocol, VersionOneEnvelope)
{
    const struct {
        QString body;
        bool enveloped;
    } cases[] = {
        {R"({"Object":"{}"})", true},
        {R"({"ver":0,"Object":"{}"})", true},
        {R"({"ver":1})", false},
        {R"({"ver":"1","Object":"{}"})", true}, // a text is no version
    };
    for (const auto &c : cases)
        EXPECT_EQ(Version1Enveloped(JsonReader::parse(c.body)), c.enveloped) << c.body.toStdString();

    // Object holds JSON as text, so it is parsed a second time: unescaped, the inner text is
    // {"CDS_database_id":"t"}.
    const JsonValue inner =
        Version1Request(JsonReader::parse(QStringLiteral(R"({"Object":"{\"CDS_database_id\":\"t\"}"})")));
    EXPECT_EQ(inner.find(u"CDS_database_id")->toString(), "t");
    // The reply is escaped twice. A quote in the message becomes \" in the inner text, and
    // wrapping that text as a string value turns it into \\\".
    EXPECT_EQ(Envelope(Version1ErrorReply("bad \"x\"")),
              R"({"Object":"{\"Error\":true,\"Message\":\"bad \\\"x\\\"\"}"})");
    try {
        // The outer text is valid JSON, so the error can only come from parsing the inner one.
        Version1Request(JsonReader::parse(QStringLiteral(R"({"Object":"not json"})")));
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), CoreTexts::RequestNotJson);
    }
}

TEST(MobileAppProtocol, BodiesThatAreNotObjectsAreKept)
{
    // Set up before the first ParseBody call, because rejected bodies are written below
    // ProductDataPath().
    DataFolderGuard data;
    bool kept = false;
    EXPECT_TRUE(ParseBody(R"({"cmd":"ping"})", &kept).has_value());
    // "[1,2]" is valid JSON but no object, so it is rejected like broken text. An empty body is
    // rejected and logged as well.
    for (const QByteArray &body : {QByteArray("not json"), QByteArray("[1,2]"), QByteArray()}) {
        EXPECT_FALSE(ParseBody(body, &kept).has_value());
        EXPECT_TRUE(kept);
        QFile log(ProductDataPath() + "jsonerror.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Comparing the whole file shows that each rejected body replaces the one before instead
        // of being appended.
        EXPECT_EQ(log.readAll(), body);
    }
}

TEST(MobileAppProtocol, ErrorHeadersReplaceTheReply)
{
    // SetErrorHeaders works on whatever type offers these members, so a local struct will do. It
    // starts out filled, which makes leftovers visible.
    struct Reply
    {
        QByteArray Body = "old";
        QString BodyFile = "f";
        QByteArray ContentType = "x";
        QList<std::pair<QByteArray, QByteArray>> Headers{{"a", "b"}};
        void SetHeader(const QByteArray &name, const QByteArray &value) { Headers.append({name, value}); }
    } reply;
    SetErrorHeaders(reply, QString::fromUtf8("Fehler \xC3\xA4"));
    EXPECT_TRUE(reply.Body.isEmpty());
    EXPECT_TRUE(reply.BodyFile.isEmpty());
    // Equality of the whole list also proves that the old pair is gone and that status comes
    // first. The error text is expected as UTF-8, with the umlaut as two bytes.
    const QList<std::pair<QByteArray, QByteArray>> expected{{"status", "error"}, {"error", "Fehler \xC3\xA4"}};
    EXPECT_EQ(reply.Headers, expected);
}

TEST(MobileAppProtocol, DownloadsStayInsideTheirFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("sub"));
    QFile file(root.path() + "/sub/a.pdf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto [folder, name] = DownloadLocation("sub/a.pdf", root.path());
    // The canonical path is compared because the temporary directory may itself be reached through
    // a symbolic link.
    EXPECT_EQ(folder, QDir(root.path() + "/sub").canonicalPath());
    EXPECT_EQ(name, "a.pdf");
    try {
        // With "sub" as the root, ".." leads one level above it, which must raise an error that
        // quotes the name as requested.
        DownloadLocation("../a.pdf", root.path() + "/sub");
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), CoreTexts::OutsideFolder.arg("../a.pdf"));
    }
    // DownloadReply reports the same kind of failure inside the reply rather than throwing, and
    // then sends no data member.
    const JsonValue reply = JsonReader::parse(
        DownloadReply(JsonReader::parse(QStringLiteral(R"({"cmd":"dl","filename":"../../etc/passwd"})")),
                      root.path()));
    EXPECT_FALSE(reply.find(u"error")->toString().isEmpty());
    EXPECT_FALSE(reply.find(u"data"));
}
