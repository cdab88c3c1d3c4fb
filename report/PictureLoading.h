#pragma once

#include <QImage>
#include <QString>

// The image a picture element loads for a name, on the calling thread:
// - a name starting with "http" (letter case counts) is fetched with a GET
//   within the program's web-picture bounds and with its certificate checks
//   (NetSettings); a JPEG or PNG answer is the new image, any other kind of
//   answer keeps Current;
// - else the file of that name, or the name taken relative to LayoutFolder
//   (when that is not empty), is read, its format taken from its name and
//   then from its bytes;
// - when no file is found, or anything fails, the red cross.
QImage LoadPictureByName(const QString &Name, const QString &LayoutFolder, const QImage &Current);

// The image of the file as a picture element reads it; a null image when it
// cannot be read.
QImage ReadPictureFile(const QString &FileName);
