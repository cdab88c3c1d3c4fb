#include "console/HashLine.h"

#include "core/support/Crc32.h"

#include <QByteArray>
#include <QLocale>

qint32 HashLine(const QString &text, bool IgnoreCase, bool IgnoreBlanks)
{
    QString line = text;
    if (IgnoreBlanks)
        line.removeIf([](QChar c) { return c == u'\t' || c == u' '; });
    if (IgnoreCase)
        line = QLocale::system().toLower(line);
    if (line.isEmpty())
        return 0;
    // Only the low byte of each character counts, so characters above U+00FF
    // with the same low byte hash alike.
    QByteArray lowBytes(line.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < line.size(); ++i)
        lowBytes[i] = char(line.at(i).unicode() & 0xFF);
    return qint32(Crc32(lowBytes));
}
