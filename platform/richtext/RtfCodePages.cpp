/*
 * Turns a font character set or a code-page number into text decoding. decode gets its conversion
 * name from iconvName, which tries a candidate name once and keeps the outcome in m_names, so
 * later calls for the same code page need only a lookup there. ofCharset is a plain table that
 * uses no object state.
 */
#include "platform/richtext/RtfCodePages.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"

namespace {

QByteArray candidateName(int codePage)
{
    switch (codePage) {
    case 10000:
        return QByteArrayLiteral("MACINTOSH");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

} // namespace

int RtfCodePages::ofCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return Western;     // ANSI_CHARSET
    case 77: return 10000;      // MAC_CHARSET
    case 128: return 932;       // SHIFTJIS_CHARSET
    case 129: return 949;       // HANGEUL_CHARSET
    case 130: return 1361;      // JOHAB_CHARSET
    case 134: return 936;       // GB2312_CHARSET
    case 136: return 950;       // CHINESEBIG5_CHARSET
    case 161: return 1253;      // GREEK_CHARSET
    case 162: return 1254;      // TURKISH_CHARSET
    case 163: return 1258;      // VIETNAMESE_CHARSET
    case 177: return 1255;      // HEBREW_CHARSET
    case 178: return 1256;      // ARABIC_CHARSET
    case 186: return 1257;      // BALTIC_CHARSET
    case 204: return 1251;      // RUSSIAN_CHARSET
    case 222: return 874;       // THAI_CHARSET
    case 238: return 1250;      // EASTEUROPE_CHARSET
    case 255: return 437;       // OEM_CHARSET
    default: return documentCodePage;
    }
}

QString RtfCodePages::decode(const QByteArray &bytes, int codePage)
{
    const QByteArray name = iconvName(codePage);
    try {
        return CodePage::toUnicode(bytes, name);
    } catch (const Exception &) {
        return QString::fromLatin1(bytes); // not reached: the name was checked
    }
}

QByteArray RtfCodePages::iconvName(int codePage)
{
    const auto known = m_names.constFind(codePage);
    if (known != m_names.constEnd())
        return *known;
    QByteArray name = candidateName(codePage);
    try {
        // No text is converted here; the call matters for the exception that marks a name as
        // unknown. If "CP99999" is refused, for example, "CP1252" becomes the name for 99999.
        CodePage::toUnicode(QByteArray(), name);
    } catch (const Exception &) {
        name = candidateName(Western);
    }
    // The fallback is stored as well, so a refused code page is not tried again by this object.
    m_names.insert(codePage, name);
    return name;
}
