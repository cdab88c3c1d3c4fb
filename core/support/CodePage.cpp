/*
 * Turns bytes into text and text into the bytes of a code page. Decoding goes by a byte order mark
 * first, then tries UTF-8, and falls back on the code page, through an iconv conversion that
 * replaces what it cannot convert. Calls that name no code page use one shared setting, which a
 * mutex guards.
 */
#include "core/support/CodePage.h"

#include "core/support/Exception.h"

#include <QList>
#include <QMutex>
#include <QStringConverter>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

QMutex legacyMutex;
QByteArray legacyCodePage = QByteArrayLiteral("WINDOWS-1252");

// One iconv conversion, closed when it goes out of scope.
class Converter
{
public:
    Converter(const QByteArray &to, const QByteArray &from)
        : m_handle(iconv_open(to.constData(), from.constData()))
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            // The message names the side that is not UTF-8: the source when decoding, the target
            // when encoding.
            throw Exception(QStringLiteral("Unknown code page %1")
                                .arg(QString::fromLatin1(to == "UTF-8" ? from : to)));
        }
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts input; undefined sequences are skipped one byte (or one
    // character) at a time and replaced by replacement.
    QByteArray convert(const QByteArray &input, const QByteArray &replacement, int unitSize)
    {
        QByteArray output;
        output.reserve(input.size() * 2 + 16);
        char *in = const_cast<char *>(input.constData());
        size_t inLeft = size_t(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, qsizetype(out - buffer));
            if (result != size_t(-1))
                continue;
            // The buffer was full. Its content is already in output, so the next round goes on
            // with an empty one.
            if (errno == E2BIG)
                continue;
            // EILSEQ or a truncated sequence at the end: replace one unit.
            output.append(replacement);
            // The limit keeps the skip inside the input when fewer bytes than a unit are left.
            const size_t skip = std::min(inLeft, size_t(unitSize));
            in += skip;
            inLeft -= skip;
        }
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        // A call without input makes iconv write what a stateful encoding needs to return to its
        // initial state.
        iconv(m_handle, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, qsizetype(out - buffer));
        return output;
    }

private:
    iconv_t m_handle;
};

bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

} // namespace

namespace CodePage {

QByteArray legacy()
{
    // The copy is made under the lock, so a change by another thread cannot disturb the caller.
    QMutexLocker locker(&legacyMutex);
    return legacyCodePage;
}

void setLegacy(const QByteArray &codePage)
{
    // Opening a converter first makes an unknown name raise before the current setting is touched.
    Converter check("UTF-8", codePage);
    QMutexLocker locker(&legacyMutex);
    legacyCodePage = codePage;
}

bool hasByteOrderMark(const QByteArray &bytes)
{
    return QStringConverter::encodingForData(bytes).has_value();
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes, legacy());
}

QString decode(const QByteArray &bytes, const QByteArray &legacyCodePage)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    // Plain ASCII passes here as well. A lone byte E9 is not valid UTF-8 and goes on to the code
    // page.
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return toUnicode(bytes, legacyCodePage);
}

QString toUnicode(const QByteArray &bytes, const QByteArray &codePage)
{
    Converter converter("UTF-8", codePage);
    // The replacement is U+FFFD in UTF-8, and one byte is skipped for each.
    return QString::fromUtf8(converter.convert(bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}

QByteArray fromUnicode(const QString &text, const QByteArray &codePage)
{
    // The code points are handed over as raw memory, so the name must match the byte order of the
    // machine.
    const QByteArray ucs4 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE"
                                                                           : "UTF-32BE";
    const auto toBytes = [&ucs4](const QList<uint> &codePoints) {
        return QByteArray(reinterpret_cast<const char *>(codePoints.constData()),
                          codePoints.size() * qsizetype(sizeof(uint)));
    };
    // The replacement is appended to the output unconverted, so it must already be in the target
    // encoding: where a character takes two bytes, the question mark must too. A separate
    // converter makes it, which leaves the one for the text in its initial state.
    const QByteArray questionMark = Converter(codePage, ucs4).convert(toBytes(QList<uint>{uint('?')}), "?", 4);
    Converter converter(codePage, ucs4);
    return converter.convert(toBytes(text.toUcs4()), questionMark, 4);
}

} // namespace CodePage
