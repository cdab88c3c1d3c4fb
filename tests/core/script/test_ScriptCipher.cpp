/*
 * Tests Blowfish on single blocks, the length-keeping mode built on it, and the text functions
 * that turn a passphrase into a key and encode the result. Known answers from a fixture file pin
 * the stored bytes, while the other tests cover round trips, the spread of a change and bad input.
 * The text functions key the cipher with the MD5 hash of the passphrase, whereas the BlowfishCts
 * tests pass a key directly.
 */
#include "core/script/BlowfishCts.h"
#include "core/script/ScriptCipher.h"

#include "core/support/Exception.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One known answer: the bytes another implementation of the mode wrote
// (tests/fixtures/cipher/make_fixtures.py).
struct KnownAnswer
{
    QString passphrase;
    QByteArray plain;
    QByteArray enciphered;
};

// A lone "-" stands for no bytes, so that a line with an empty value still splits into four
// fields.
QByteArray fromHexField(const QByteArray &field)
{
    return field == "-" ? QByteArray() : QByteArray::fromHex(field);
}

// Each line holds the passphrase, the plain length, the plain bytes and the enciphered bytes, the
// last two in hex. If the file cannot be opened the list stays empty, which the caller's check of
// the count reports.
std::vector<KnownAnswer> knownAnswers()
{
    QFile file(QStringLiteral(BRIMVALE_FIXTURES "/cipher/known-answers.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<KnownAnswer> answers;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Comments and lines without exactly four fields, such as the empty piece after the last
        // line break, are passed over.
        if (line.startsWith('#') || fields.size() != 4)
            continue;
        answers.push_back({QString::fromLatin1(fields[0]), fromHexField(fields[2]), fromHexField(fields[3])});
        // fromHex skips characters that are not hex digits, so a damaged field would only come out
        // shorter; the stated length reveals that.
        EXPECT_EQ(answers.back().plain.size(), fields[1].toInt()) << line.left(40).toStdString();
    }
    return answers;
}

} // namespace

TEST(Blowfish, PublishedTestVectors)
{
    struct Case { const char *key; const char *plain; const char *cipher; };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Case &c : cases) {
        const BlowfishCts cipher(QByteArray::fromHex(c.key));
        // toHex writes lower case, while the table is in upper case.
        EXPECT_EQ(cipher.EncipherBlock(QByteArray::fromHex(c.plain)).toHex().toUpper(), c.cipher);
        EXPECT_EQ(cipher.DecipherBlock(QByteArray::fromHex(c.cipher)).toHex().toUpper(), c.plain);
    }
}

// Stored files must stay readable by every implementation of the format:
// the bytes are those of an implementation written apart from this one.
TEST(ScriptCipher, KnownAnswersOfTheStoredForm)
{
    const std::vector<KnownAnswer> answers = knownAnswers();
    // Stops here on a wrong count, since a loop over an empty list would pass without testing
    // anything.
    ASSERT_EQ(answers.size(), 16u);
    for (const KnownAnswer &answer : answers) {
        SCOPED_TRACE(answer.passphrase.toStdString() + " " + std::to_string(answer.plain.size()));
        // tfHEX gives upper-case digits and tfCopy the raw bytes, both of the same enciphered
        // data.
        EXPECT_EQ(EncryptText(answer.plain, answer.passphrase, tfHEX), answer.enciphered.toHex().toUpper());
        EXPECT_EQ(EncryptText(answer.plain, answer.passphrase, tfCopy), answer.enciphered);
        EXPECT_EQ(DecryptText(answer.enciphered, answer.passphrase, tfCopy), answer.plain);
        EXPECT_EQ(DecryptBase64(answer.enciphered.toBase64(), answer.passphrase), answer.plain);
        // Answers made with the default passphrase must also come out when no passphrase is given.
        if (answer.passphrase == CipherPassphrases::program().DefaultPassphrase) {
            EXPECT_EQ(EncryptText(answer.plain, QString(), tfCopy), answer.enciphered);
        }
    }
}

TEST(ScriptCipher, ShippedPassphrasesAreTheOnesOfTheKnownAnswers)
{
    const CipherPassphrases shipped;
    EXPECT_EQ(shipped.ScriptFilePassphrase, "brim");
    EXPECT_EQ(shipped.DefaultPassphrase, "juxtornbrimvalex");
}

// A change in one byte leaves the blocks before its own alone (in the tail:
// the bytes before it) and reaches the bytes after it.
TEST(BlowfishCts, AChangeReachesOnlyTheBytesAfterIt)
{
    const BlowfishCts cipher(QCryptographicHash::hash("brim", QCryptographicHash::Md5));
    // 19 bytes: two blocks of eight and a tail of three, which starts at 16.
    const QByteArray plain = "0123456789abcdefXYZ";
    const qsizetype tailStart = 16;
    const QByteArray original = cipher.Encipher(plain);
    for (qsizetype at : {3, 12, 16, 17}) {
        QByteArray changed = plain;
        // Flips the lowest bit, the smallest possible change.
        changed[at] = char(changed[at] ^ 1);
        const QByteArray enciphered = cipher.Encipher(changed);
        // In the whole blocks the change spreads over its own block: for 12, kept is 12 / 8 * 8 =
        // 8 and after is 16. In the tail it counts byte by byte: for 17, kept is 17 and after is
        // 18. The last byte, 18, is not tried because nothing follows it that could differ.
        const qsizetype kept = at < tailStart ? at / 8 * 8 : at;
        const qsizetype after = at < tailStart ? kept + 8 : at + 1;
        EXPECT_EQ(enciphered.left(kept), original.left(kept)) << at;
        EXPECT_NE(enciphered[at], original[at]) << at;
        EXPECT_NE(enciphered.mid(after), original.mid(after)) << at;
        EXPECT_EQ(cipher.Decipher(enciphered), changed) << at;
    }
}

TEST(BlowfishCts, RoundTripKeepsTheLength)
{
    const BlowfishCts cipher("sixteen byte key");
    // The lengths lie just below, on and just above multiples of the eight-byte block, where the
    // handling of the tail changes.
    for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 100}) {
        QByteArray plain(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            plain[i] = char('a' + i % 26);
        const QByteArray enciphered = cipher.Encipher(plain);
        EXPECT_EQ(enciphered.size(), length);
        // An empty text enciphers to itself, so only longer ones can be expected to differ.
        if (length > 0) {
            EXPECT_NE(enciphered, plain) << length;
        }
        EXPECT_EQ(cipher.Decipher(enciphered), plain) << length;
    }
}

TEST(ScriptCipher, FormatsRoundTrip)
{
    const QByteArray plain = "Server=db;Password=\xC3\xA5\xC3\xA4\xC3\xB6";
    for (TCipherTextFormat format : {tfCopy, tfHEX, tfMIME64}) {
        const QByteArray text = EncryptText(plain, "pass", format);
        EXPECT_EQ(DecryptText(text, "pass", format), plain) << format;
        // A wrong passphrase raises no error here; it just gives other bytes.
        EXPECT_NE(DecryptText(text, "other", format), plain) << format;
    }
    EXPECT_EQ(DecryptBase64(EncryptBase64(plain, ""), ""), plain);
}

TEST(ScriptCipher, Base64IsOneLineAndReadsAcrossLineBreaks)
{
    // 1000 bytes make 1336 Base64 characters, long enough for an encoder that wraps at 76 to
    // insert line breaks.
    const QByteArray plain(1000, 'x');
    const QByteArray text = EncryptBase64(plain, "brim");
    // Spells out the stored form step by step: MD5 of the passphrase as key, then the cipher, then
    // Base64.
    EXPECT_EQ(text, BlowfishCts(QCryptographicHash::hash("brim", QCryptographicHash::Md5))
                        .Encipher(plain)
                        .toBase64());
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains('\r'));
    QByteArray broken;
    // Cuts the text into lines of 76: 17 full ones and a last one of 44 characters.
    for (qsizetype at = 0; at < text.size(); at += 76)
        broken += text.mid(at, 76) + "\r\n";
    EXPECT_EQ(DecryptBase64(broken, "brim"), plain);
}

TEST(ScriptCipher, EmptyPassphraseMeansTheDefaultOne)
{
    const QString fallback = CipherPassphrases::program().DefaultPassphrase;
    EXPECT_EQ(EncryptText("text", "", tfHEX), EncryptText("text", fallback, tfHEX));
}

TEST(ScriptCipher, EmptySourceAndBadText)
{
    EXPECT_EQ(EncryptText("", "pass", tfMIME64), "");
    EXPECT_EQ(DecryptText("", "pass", tfMIME64), "");
    // Unlike fromHex, which would skip the wrong characters, both decoders refuse the text.
    EXPECT_THROW(DecryptText("XYZ", "pass", tfHEX), EConvertError);
    EXPECT_THROW(DecryptBase64("*not base64*", "pass"), EConvertError);
}
