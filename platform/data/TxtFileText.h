#pragma once

#include <QByteArray>
#include <QString>

// How a text file's bytes became text: by its byte order mark, else as
// UTF-8, else (not valid UTF-8) in the configured legacy code page. The
// text dataset writes a file back the way it read it, and the import
// wizard previews a file exactly as the dataset will read it.
enum class TxtFileEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Legacy };

struct TxtFileText
{
    QString Text;
    TxtFileEncoding Encoding = TxtFileEncoding::Utf8;

    // Whether the file began with a byte order mark.
    bool HasByteOrderMark() const
    {
        return Encoding == TxtFileEncoding::Utf8Bom || Encoding == TxtFileEncoding::Utf16LE
               || Encoding == TxtFileEncoding::Utf16BE;
    }

    static TxtFileText decode(const QByteArray &Bytes);
};
