#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The code pages of RTF text: Windows code-page numbers (\ansicpg, \cpg)
// and font character sets (\fcharset) named as iconv names them, and the
// decoding of \'hh bytes through the core's code pages. A code page iconv
// does not know reads as Windows-1252.
class RtfCodePages
{
public:
    static constexpr int Western = 1252;

    // The code page of a font character set; DEFAULT_CHARSET (1), the symbol
    // set (2) and unknown sets take the document's code page.
    static int ofCharset(int charset, int documentCodePage);

    // The text of bytes in the Windows code page.
    QString decode(const QByteArray &bytes, int codePage);

private:
    QByteArray iconvName(int codePage);

    QHash<int, QByteArray> m_names; // the names iconv accepted, or the fallback
};
