/*
 * Checks Base64 in both directions through two thin wrappers, encode() and decode(), which most of
 * the tests share. Encoding is checked for its line layout and for known answers, decoding for
 * what it skips and what it refuses. bytes() supplies binary input of any length, and the large
 * case sends such data through both directions and expects it back unchanged.
 */
#include "core/support/Base64.h"

#include "core/support/Exception.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Both go through the stream routines.
QByteArray encode(const QByteArray &data)
{
    return EncodeBase64Bytes(data.constData(), data.size());
}

QByteArray decode(const QByteArray &text)
{
    return DecodeBase64Bytes(text);
}

// The step of 7 is odd, so every 256 consecutive bytes hold each byte value once; zero and high
// bytes are covered too.
QByteArray bytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + 3);
    return data;
}

} // namespace

TEST(Base64, LinesOf76CharactersSeparatedByCrLf)
{
    const QByteArray text = encode(bytes(100));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 77); // 76 and the carriage return
    EXPECT_TRUE(lines[0].endsWith('\r'));
    // The first line takes 57 bytes, leaving 43: 15 groups of four characters, the last one
    // padded.
    EXPECT_EQ(lines[1].size(), 60);
    EXPECT_EQ(text.size() - 2, 136);
}

TEST(Base64, KnownAnswersAndEdges)
{
    struct Case { QByteArray data; QByteArray text; };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {bytes(57), bytes(57).toBase64()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(encode(c.data), c.text);
        EXPECT_EQ(decode(c.text), c.data);
    }
}

TEST(Base64, LargeInputRoundTripsAcrossChunks)
{
    const QByteArray data = bytes(300000);
    const QByteArray text = encode(data);
    // The break count is the number of lines, rounded up, less one: 300000 bytes give 5264 lines
    // and 5263 breaks, with none at the end.
    EXPECT_EQ(text.count('\n'), (data.size() + 56) / 57 - 1);
    EXPECT_EQ(decode(text), data);
}

TEST(Base64, DecodingIgnoresLineBreaksAndRejectsGarbage)
{
    EXPECT_EQ(decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(decode(" Zm9v YmE= "), "fooba");
    EXPECT_THROW(decode("Zm9v!YmFy"), EConvertError);
    // Padding ends the data, so a second padded block after it is an error and is not appended.
    EXPECT_THROW(decode("Zg==Zg=="), EConvertError);
}

TEST(Base64, TextIsEncodedAsUtf8)
{
    EXPECT_EQ(EncodeBase64String(QString::fromUtf8("å")), "w6U=");
    EXPECT_EQ(EncodeBase64Bytes("abc", 3), "YWJj");
}
