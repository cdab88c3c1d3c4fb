/*
 * Loads and saves images through Qt's readers and writers, turning each failure into an Exception
 * with a text for the user.
 */
#include "actions/ImageFile.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace ImageFile {

QImage Load(const QString &path, QByteArray *format)
{
    // Lower case to match Qt's list of format names, so "photo.PNG" is looked up as "png".
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (!QImageReader::supportedImageFormats().contains(suffix))
        throw Exception(ActionTexts::UnsupportedImageFormat.arg(QFileInfo(path).suffix()));
    QImageReader reader(path, suffix);
    QImage image = reader.read();
    if (image.isNull())
        throw Exception(ActionTexts::CannotReadImage.arg(path, reader.errorString()));
    // Set after a successful read, so a failed load leaves the caller's value alone.
    if (format)
        *format = suffix;
    return image;
}

void Save(const QImage &image, const QString &path, const QByteArray &format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(ActionTexts::CannotWriteFile.arg(path, file.errorString()));
    // If writing raises, file is destroyed without a commit and an existing file at path stays as
    // it was.
    QImageWriter writer(&file, format);
    if (!writer.write(image))
        throw Exception(ActionTexts::CannotWriteFile.arg(path, writer.errorString()));
    if (!file.commit())
        throw Exception(ActionTexts::CannotWriteFile.arg(path, file.errorString()));
}

} // namespace ImageFile
