/*
 * Runs the image, QR code, Base64 and sleep actions in scripts and checks the status, the log
 * lines and the files they leave behind. Outside tools judge some of the results: zbarimg decodes
 * the QR images and the base64 command supplies the expected encoding, so both commands must be on
 * the search path. Table tests that run scripts build a new ActionScript for each case, so one
 * case's log does not reach the next.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TBase64EncodeAction.h"
#include "actions/TQRCodeAction.h"
#include "actions/TResizeImageAction.h"
#include "actions/TSleepAction.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ImageActions : public ActionRunTest
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // A null format lets Qt choose the encoder from the file extension; an extension Qt does not
    // know needs the format spelled out. A failed ASSERT leaves this helper alone, and the calling
    // test carries on.
    void writeImage(const QString &name, int width, int height, const char *format = nullptr) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        ASSERT_TRUE(image.save(path(name), format));
    }

    static QByteArray read(const QString &file)
    {
        // A file that cannot be opened yields a marker text, so it cannot pass for an empty file.
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

// What zbarimg reads from an image file: the decoded text, or "" when it
// finds no symbol.
QString decodedByZbar(const QString &file)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    // A tool that does not start, takes over 60 seconds or exits with an error gives an empty
    // string, which then fails the text comparison.
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
        return {};
    QByteArray output = zbar.readAllStandardOutput();
    // Removes one line end after the decoded text; spaces at the end of the text stay and count in
    // the comparison.
    if (output.endsWith('\n'))
        output.chop(1);
    return QString::fromUtf8(output);
}

bool nearWhite(QRgb pixel)
{
    // JPEG blurs the edges of the black modules a little.
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

} // namespace

TEST_F(ImageActions, QrCodeOfAShortTextIsAnEightySevenPixelJpegThatReadsBack)
{
    auto *qr = Add<TQRCodeAction>(script, QStringLiteral("QR"));
    qr->Code = QStringLiteral("Brimvale");
    qr->FileName = path("code.jpg");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Trace().join('\n').toStdString();

    QImageReader reader(path("code.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(87, 87));
    // A module is three pixels wide: 87 - 2 * 12 leaves 63 pixels for the 21 modules of the
    // smallest QR code, and 12 pixels are the four-module quiet zone. The finder's core covers
    // offsets 6 to 14, so its middle is offset 10, pixel 22.
    constexpr int border = 12;
    for (int i = 0; i < 87; ++i) {
        // Tests all four margins in one pass: edge runs from 0 to 11, and 86 - edge mirrors it to
        // 86 down to 75.
        for (int edge = 0; edge < border; ++edge) {
            EXPECT_TRUE(nearWhite(image.pixel(i, edge))) << i << "," << edge;
            EXPECT_TRUE(nearWhite(image.pixel(edge, i))) << edge << "," << i;
            EXPECT_TRUE(nearWhite(image.pixel(i, 86 - edge))) << i << "," << 86 - edge;
            EXPECT_TRUE(nearWhite(image.pixel(86 - edge, i))) << 86 - edge << "," << i;
        }
    }
    // The middle of the top-left finder's core is black.
    EXPECT_LT(qGray(image.pixel(border + 10, border + 10)), 60);
    EXPECT_EQ(decodedByZbar(path("code.jpg")), QStringLiteral("Brimvale"));
}

TEST_F(ImageActions, QrCodeOfALongUtf8TextReadsBackAndReplacesTheFile)
{
    // The phrase has 20 UTF-16 units, so ten copies make exactly 200. The text ends in a space,
    // which must survive the decoding too.
    QString text;
    while (text.size() < 200)
        text += QStringLiteral("Größe ÆØÅ žluťoučký ");
    text.truncate(200);
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // action meets an existing file.
    ASSERT_TRUE(QFile(path("long.jpg")).open(QIODevice::WriteOnly));
    auto *qr = Add<TQRCodeAction>(script, QStringLiteral("QR"));
    qr->Code = text;
    qr->FileName = path("long.jpg");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Trace().join('\n').toStdString();
    EXPECT_EQ(decodedByZbar(path("long.jpg")), text);
}

TEST_F(ImageActions, ResizeComputesTheTargetSize)
{
    struct Case
    {
        QSize image;
        bool keepAspectRatio;
        QSize expected;
    };
    // With the aspect ratio kept, the longer side becomes 300 and the other is scaled: 303 * 300 /
    // 600 = 151.5, hence 152. Rounding halves upwards would turn 150.5 into 151 and fail the third
    // case.
    const Case cases[] = {
        {{600, 300}, true, {300, 150}},
        {{300, 600}, true, {150, 300}},
        {{600, 301}, true, {300, 150}}, // 150.5 rounds to even
        {{600, 303}, true, {300, 152}}, // 151.5 rounds to even
        {{301, 600}, true, {150, 300}},
        {{600, 300}, false, {300, 300}},
        {{400, 400}, true, {300, 300}},
    };
    for (const Case &test : cases) {
        TResizeImageAction action;
        action.KeepAspectRatio = test.keepAspectRatio;
        EXPECT_EQ(action.TargetSize(test.image), test.expected)
            << test.image.width() << "x" << test.image.height() << " keep " << test.keepAspectRatio;
    }
}

TEST_F(ImageActions, ResizeWritesTheFileInItsOwnFormat)
{
    struct Case
    {
        const char *name;
        QSize image;
        bool keepAspectRatio;
        QSize expected;
        QByteArray format;
    };
    // The .tif case needs Qt's TIFF plugin, both to write the source image and to read the result.
    const Case cases[] = {
        {"wide.jpg", {600, 300}, true, {300, 150}, "jpeg"},
        {"tall.png", {300, 600}, true, {150, 300}, "png"},
        {"odd.png", {600, 301}, true, {300, 150}, "png"},
        {"square.bmp", {600, 300}, false, {300, 300}, "bmp"},
        {"scan.tif", {600, 300}, true, {300, 150}, "tiff"},
    };
    for (const Case &test : cases) {
        writeImage(QString::fromLatin1(test.name), test.image.width(), test.image.height());
        ActionScript run;
        auto *resize = run.Add<TResizeImageAction>(run.script, QStringLiteral("Resize"));
        resize->FileName = path(QString::fromLatin1(test.name));
        resize->KeepAspectRatio = test.keepAspectRatio;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esSuccess) << test.name;
        EXPECT_EQ(run.Trace(), QStringList{"Resize: " + ActionTexts::ImageResized}) << test.name;
        QImageReader reader(path(QString::fromLatin1(test.name)));
        EXPECT_EQ(reader.format(), test.format) << test.name;
        EXPECT_EQ(reader.size(), test.expected) << test.name;
    }
}

TEST_F(ImageActions, AnImageOfTheTargetSizeIsLeftUntouched)
{
    writeImage(QStringLiteral("ok.png"), 300, 300);
    const QByteArray before = read(path("ok.png"));
    // An old time stamp exposes a rewrite that happens to produce the same bytes.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // setFileTime needs an open file; the inner block closes it before the script runs.
        QFile file(path("ok.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    auto *resize = Add<TResizeImageAction>(script, QStringLiteral("Resize"));
    resize->FileName = path("ok.png");
    resize->KeepAspectRatio = true;
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), QStringList{"Resize: " + ActionTexts::ImageSizeOk});
    EXPECT_EQ(read(path("ok.png")), before);
    EXPECT_EQ(QFileInfo(path("ok.png")).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

TEST_F(ImageActions, ResizeOfAnUnknownExtensionRaisesNamingIt)
{
    // The content is a valid PNG, so the refusal comes from the extension alone.
    writeImage(QStringLiteral("picture.xyz"), 600, 300, "PNG");
    const QByteArray before = read(path("picture.xyz"));
    auto *resize = Add<TResizeImageAction>(script, QStringLiteral("Resize"));
    resize->FileName = path("picture.xyz");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Resize: " + ActionTexts::UnsupportedImageFormat.arg("xyz")});
    EXPECT_EQ(read(path("picture.xyz")), before);
}

TEST_F(ImageActions, ResizeOfAMissingFileFails)
{
    auto *resize = Add<TResizeImageAction>(script, QStringLiteral("Resize"));
    resize->FileName = path("missing.png");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_FALSE(QFile::exists(path("missing.png")));
}

TEST_F(ImageActions, Base64MatchesTheBase64Command)
{
    // Every seventh byte is zero, the others are the low byte of the index: 8 gives 8, 257 gives
    // 1. Zeros and bytes above 127 would expose code that treats the content as text.
    QByteArray binary;
    for (int i = 0; i < 1000; ++i)
        binary.append(char(i % 7 == 0 ? 0 : i % 256));
    const std::pair<const char *, QByteArray> cases[] = {
        {"abc.txt", "abc"},
        {"empty.bin", ""},
        {"binary.bin", binary},
    };
    for (const auto &[name, bytes] : cases) {
        QFile file(path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QProcess base64;
        // -w0 turns off line wrapping, so the expected text is a single line.
        base64.start(QStringLiteral("base64"), {QStringLiteral("-w0"), file.fileName()});
        ASSERT_TRUE(base64.waitForFinished(60000));
        const QString expected = QString::fromLatin1(base64.readAllStandardOutput());

        ActionScript run;
        auto *encode = run.Add<TBase64EncodeAction>(run.script, QStringLiteral("B64"));
        encode->FileName = file.fileName();
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << name;
        // Our text breaks its lines every 76 characters.
        QString value = encode->GetValue(QStringLiteral("VALUE"), false).toText();
        // 1000 bytes encode to 1336 characters, 17 full lines and one of 44. Only CR LF pairs are
        // removed, so other line ends would fail the comparison.
        value.remove(QStringLiteral("\r\n"));
        EXPECT_EQ(value, expected) << name;
        EXPECT_EQ(run.Trace(), QStringList{"B64: " + ActionTexts::EncodedToBase64.arg(file.fileName())});
    }
    // Reuses the abc.txt left by the loop. Three bytes fill one Base64 group, so YWJj has no
    // padding. Value here and VALUE above both find the result: the name ignores case.
    ActionScript owner;
    auto *encode = owner.Add<TBase64EncodeAction>(owner.script, QStringLiteral("Abc"));
    encode->FileName = path("abc.txt");
    owner.RunScript();
    EXPECT_EQ(encode->GetValue(QStringLiteral("Value"), false).toText(), QStringLiteral("YWJj"));
}

TEST_F(ImageActions, Base64OfAMissingFileFailsAndNamesItsValue)
{
    auto *encode = Add<TBase64EncodeAction>(script, QStringLiteral("B64"));
    encode->FileName = path("missing.bin");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The value's name is listed even though the run failed.
    QStringList variables;
    encode->GetVariables(variables);
    EXPECT_TRUE(variables.contains(QStringLiteral("B64.Value")));
    EXPECT_TRUE(encode->HasVariables());
}

TEST_F(ImageActions, SleepZeroReturnsAndLogs)
{
    auto *sleep = Add<TSleepAction>(script, QStringLiteral("Pause"));
    sleep->Interval = 0;
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), QStringList{"Pause: sleep 0 ms"});
}
