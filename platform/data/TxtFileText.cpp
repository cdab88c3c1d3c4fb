/*
 * Turns the bytes of a file into text and notes their encoding, so that the text can be written
 * back the same way. A byte order mark decides first and is left out of the text; without one,
 * UTF-8 is tried before the legacy code page.
 */
#include "platform/data/TxtFileText.h"

#include "core/support/CodePage.h"

#include <QStringDecoder>

TxtFileText TxtFileText::decode(const QByteArray &Bytes)
{
    TxtFileText result;
    if (Bytes.startsWith("\xEF\xBB\xBF")) {
        result.Encoding = TxtFileEncoding::Utf8Bom;
        result.Text = QString::fromUtf8(Bytes.mid(3));
    } else if (Bytes.startsWith("\xFF\xFE")) {
        result.Encoding = TxtFileEncoding::Utf16LE;
        result.Text = QStringDecoder(QStringDecoder::Utf16LE).decode(Bytes.mid(2));
    } else if (Bytes.startsWith("\xFE\xFF")) {
        result.Encoding = TxtFileEncoding::Utf16BE;
        result.Text = QStringDecoder(QStringDecoder::Utf16BE).decode(Bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        result.Text = utf8.decode(Bytes);
        // A byte E9 followed by a space, for example, is not valid UTF-8; one such error makes the
        // whole input be read again in the legacy code page.
        if (utf8.hasError()) {
            result.Encoding = TxtFileEncoding::Legacy;
            result.Text = CodePage::toUnicode(Bytes, CodePage::legacy());
        }
    }
    return result;
}
