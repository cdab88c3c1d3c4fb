/*
 * Turns bytes into line-broken Base64 and back; the string and byte-array forms run through the
 * two stream functions by way of in-memory buffers. Encoding reads the bytes of many whole lines
 * at a time, while decoding drops white space and gathers the other characters until they form
 * groups of four. Output is written as the work goes on, so an exception can leave a part of it
 * behind.
 */
#include "core/support/Base64.h"

#include "core/support/Exception.h"

#include <QBuffer>
#include <QIODevice>

namespace {

constexpr qsizetype LineLength = 76;
// Four characters carry three bytes, so a line of 76 characters holds 19 groups, or 57 bytes.
constexpr qsizetype BytesPerLine = LineLength / 4 * 3;
constexpr qsizetype LinesPerChunk = 1024;
const QByteArray LineBreak = QByteArrayLiteral("\r\n");

void writeAll(QIODevice &output, const QByteArray &data)
{
    if (output.write(data) != data.size())
        throw Exception(QStringLiteral("Cannot write: %1").arg(output.errorString()));
}

// Reads size bytes unless the input ends first.
QByteArray readUpTo(QIODevice &input, qsizetype size)
{
    QByteArray data;
    while (data.size() < size) {
        const QByteArray part = input.read(size - data.size());
        if (part.isEmpty()) {
            // An empty read from a sequential device may only mean that nothing has arrived yet,
            // so this waits without a time limit and takes a failed wait as the end.
            if (input.isSequential() && input.waitForReadyRead(-1))
                continue;
            break;
        }
        data += part;
    }
    return data;
}

bool isWhiteSpace(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

QByteArray decodeGroups(const QByteArray &groups)
{
    // Without this option Qt would skip invalid characters silently.
    const auto result = QByteArray::fromBase64Encoding(groups, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw EConvertError(QStringLiteral("Invalid Base64 text."));
    return *result;
}

} // namespace

void EncodeBase64Stream(QIODevice &Input, QIODevice &Output)
{
    bool firstLine = true;
    for (;;) {
        // A full chunk is a whole number of 57-byte lines, so padding can occur only at the very
        // end of the output.
        const QByteArray chunk = readUpTo(Input, BytesPerLine * LinesPerChunk);
        if (chunk.isEmpty())
            break;
        QByteArray text;
        for (qsizetype at = 0; at < chunk.size(); at += BytesPerLine) {
            // The break goes before each line but the first, across chunks too, so the text does
            // not end with one.
            if (!firstLine)
                text += LineBreak;
            text += chunk.mid(at, BytesPerLine).toBase64();
            firstLine = false;
        }
        writeAll(Output, text);
        if (chunk.size() < BytesPerLine * LinesPerChunk)
            break;
    }
}

void DecodeBase64Stream(QIODevice &Input, QIODevice &Output)
{
    QByteArray pending;
    bool padded = false;
    for (;;) {
        const QByteArray chunk = readUpTo(Input, 64 * 1024);
        for (char c : chunk) {
            if (isWhiteSpace(c))
                continue;
            // Only more padding may follow padding: "QQ==QQ==" is refused, even when the parts
            // arrive in different chunks.
            if (padded && c != '=')
                throw EConvertError(QStringLiteral("Invalid Base64 text."));
            padded = padded || c == '=';
            pending += c;
        }
        // Whole groups of four go now, the rest waits for the next chunk.
        const qsizetype whole = chunk.isEmpty() ? pending.size() : pending.size() / 4 * 4;
        // With 10 characters pending, 8 are decoded and 2 wait. After the last chunk everything
        // left goes, whatever its length.
        if (whole > 0) {
            writeAll(Output, decodeGroups(pending.left(whole)));
            pending.remove(0, whole);
        }
        if (chunk.isEmpty())
            break;
    }
}

QString EncodeBase64String(const QString &S)
{
    const QByteArray bytes = S.toUtf8();
    return QString::fromLatin1(EncodeBase64Bytes(bytes.constData(), bytes.size()));
}

QByteArray EncodeBase64Bytes(const char *Buffer, qsizetype Size)
{
    // The bytes are not copied, so Buffer must stay valid until the call returns.
    QByteArray input = QByteArray::fromRawData(Buffer, Size);
    QBuffer source(&input);
    source.open(QIODevice::ReadOnly);
    QByteArray text;
    QBuffer target(&text);
    target.open(QIODevice::WriteOnly);
    EncodeBase64Stream(source, target);
    return text;
}

QByteArray DecodeBase64Bytes(QByteArrayView Text)
{
    QByteArray input = Text.toByteArray();
    QBuffer source(&input);
    source.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer target(&output);
    target.open(QIODevice::WriteOnly);
    DecodeBase64Stream(source, target);
    return output;
}
