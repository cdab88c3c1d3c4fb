#include "core/script/BlowfishCts.h"
#include "core/script/ScriptCipher.h"

#include "core/support/Exception.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(cipher.EncipherBlock(QByteArray::fromHex(c.plain)).toHex().toUpper(), c.cipher);
        EXPECT_EQ(cipher.DecipherBlock(QByteArray::fromHex(c.cipher)).toHex().toUpper(), c.plain);
    }
}

TEST(BlowfishCts, RoundTripKeepsTheLength)
{
    const BlowfishCts cipher("sixteen byte key");
    for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 100}) {
        QByteArray plain(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            plain[i] = char('a' + i % 26);
        const QByteArray enciphered = cipher.Encipher(plain);
        EXPECT_EQ(enciphered.size(), length);
        if (length > 0) {
            EXPECT_NE(enciphered, plain) << length;
        }
        EXPECT_EQ(cipher.Decipher(enciphered), plain) << length;
    }
}

TEST(BlowfishCts, ChangeInOneByteReachesTheStolenTail)
{
    const BlowfishCts cipher("sixteen byte key");
    const QByteArray a = cipher.Encipher("0123456789abcdefXYZ");
    const QByteArray b = cipher.Encipher("0123456789abcdefXYz");
    EXPECT_EQ(a.left(8), b.left(8));
    EXPECT_NE(a.mid(8), b.mid(8));
}

// Whole blocks are plain chaining from a start block of 0xFF bytes, as
// other Blowfish implementations compute it.
TEST(ScriptCipher, WholeBlocksAreStandardChaining)
{
    EXPECT_EQ(EncryptText("0123456789abcdef", "brim", tfHEX), "7EBA3196838C026F93AF4D8DE5603524");
}

// Stored files must stay readable: these bytes were written by this cipher
// and must never change.
TEST(ScriptCipher, StoredFormIsStable)
{
    const QByteArray stored = EncryptText("Secret 123", "brim", tfHEX);
    EXPECT_EQ(stored, "3802694481DF6FDCD7C7");
    EXPECT_EQ(DecryptText(stored, "brim", tfHEX), "Secret 123");
}

TEST(ScriptCipher, FormatsRoundTrip)
{
    const QByteArray plain = "Server=db;Password=\xC3\xA5\xC3\xA4\xC3\xB6";
    for (TCipherTextFormat format : {tfCopy, tfHEX, tfMIME64}) {
        const QByteArray text = EncryptText(plain, "pass", format);
        EXPECT_EQ(DecryptText(text, "pass", format), plain) << format;
        EXPECT_NE(DecryptText(text, "other", format), plain) << format;
    }
    EXPECT_EQ(DecryptBase64(EncryptBase64(plain, ""), ""), plain);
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
    EXPECT_THROW(DecryptText("XYZ", "pass", tfHEX), EConvertError);
    EXPECT_THROW(DecryptBase64("*not base64*", "pass"), EConvertError);
}
