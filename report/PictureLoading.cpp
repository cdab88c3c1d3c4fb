/*
 * Turns a picture name into an image, from the web or from a file. LoadPictureByName chooses the
 * way by the name's prefix; the helpers below it report failures by throwing or with a red cross,
 * and it turns the exceptions into a red cross too. A web answer that is neither JPEG nor PNG is
 * no failure and keeps the current image.
 */
#include "report/PictureLoading.h"

#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetSettings.h"
#include "report/ReportTexts.h"
#include "report/TPicture.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace {

// A JPEG or PNG image of the answer; nullopt for any other kind of bytes.
// Raises when such an image does not decode.
std::optional<QImage> DecodeWebAnswer(QByteArray bytes)
{
    // The buffer reads from bytes without copying it, which is why the array is a local parameter
    // that outlives the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png")
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        throw Exception(reader.errorString());
    return image;
}

QImage FetchWebPicture(const QString &Url, const QImage &Current)
{
    const NetSettings settings = NetSettings::program();
    // Starts before the request, so it bounds connecting and receiving together, whereas the two
    // timeouts below bound single phases. The lambda holds it by reference, which is enough for
    // the Perform call in this function.
    const QDeadlineTimer deadline(settings.WebPictureTimeoutMs);
    HttpRequest request;
    request.Url = Url;
    request.UserAgent = ReportTexts::WebPictureUserAgent;
    request.ConnectTimeoutMs = settings.WebPictureTimeoutMs;
    request.InactivityTimeoutMs = settings.WebPictureTimeoutMs;
    request.MaxAnswerBytes = settings.WebPictureMaxBytes;
    // A server that trickles bytes is cut off when the whole time is up.
    request.Cancelled = [&deadline] { return deadline.hasExpired(); };
    const HttpResponse response = HttpClient::Perform(request);
    // A status such as 304 or 404 ends up as the red cross, not as Current.
    if (response.Status < 200 || response.Status > 299)
        throw Exception(response.StatusLine);
    return DecodeWebAnswer(response.Body).value_or(Current);
}

QImage LoadPictureFile(const QString &Name, const QString &LayoutFolder)
{
    QString path = StoredPath(Name);
    if (!QFileInfo(path).isFile()) {
        if (LayoutFolder.isEmpty() || Name.isEmpty())
            return TPicture::RedCross();
        // filePath returns an absolute path unchanged, so a missing absolute name fails the next
        // test as well and is not looked up in the layout folder.
        path = QDir(StoredPath(LayoutFolder)).filePath(path);
        if (!QFileInfo(path).isFile())
            return TPicture::RedCross();
    }
    const QImage image = ReadPictureFile(path);
    return image.isNull() ? TPicture::RedCross() : image;
}

} // namespace

QImage ReadPictureFile(const QString &FileName)
{
    QImageReader reader(FileName);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) {
        // A name whose extension does not tell its kind.
        QImageReader byContent(FileName);
        byContent.setDecideFormatFromContent(true);
        image = byContent.read();
    }
    return image;
}

QImage LoadPictureByName(const QString &Name, const QString &LayoutFolder, const QImage &Current)
{
    try {
        // The prefix alone decides: a name that has it is not looked for on disk, even when the
        // fetch fails.
        if (Name.startsWith(ReportTexts::WebPicturePrefix, Qt::CaseSensitive))
            return FetchWebPicture(Name, Current);
        return LoadPictureFile(Name, LayoutFolder);
    } catch (const std::exception &) {
        return TPicture::RedCross();
    }
}
