#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reading and writing the image files of the image actions.
namespace ImageFile {

// The image in path, read by the reader that the file's extension names.
// Raises naming the extension when no reader handles it, and with the
// reader's reason when the file cannot be read.
QImage Load(const QString &path, QByteArray *format = nullptr);

// Writes image to path in format (default quality) through a temporary file
// that replaces path when complete.
void Save(const QImage &image, const QString &path, const QByteArray &format);

} // namespace ImageFile
