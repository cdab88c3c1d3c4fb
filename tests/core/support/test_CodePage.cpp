/*
 * Checks how bytes become text and back. Decoding goes by a byte order mark first, then by whether
 * the bytes are valid UTF-8, and last by a legacy code page. That page is a setting shared by the
 * whole process, so a test that changes it has to put it back for the others.
 */
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct DecodeCase
{
    const char *what;
    QByteArray bytes;
    QString text;
};

class CodePageDecode : public testing::TestWithParam<DecodeCase>
{};

TEST_P(CodePageDecode, ReadsByMarkThenUtf8ThenLegacy)
{
    EXPECT_EQ(CodePage::decode(GetParam().bytes), GetParam().text) << GetParam().what;
}

// The UTF-16 rows pass their length of 6 because the bytes contain zeros, at which a plain literal
// would end. The UTF-8 mark is split from the "A" because a hex escape would otherwise take that
// letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, CodePageDecode,
    testing::Values(
        DecodeCase{"utf-8 mark", QByteArray("\xEF\xBB\xBF" "A\xC3\xA9"), QString::fromUtf8("Aé")},
        DecodeCase{"utf-16le mark", QByteArray("\xFF\xFE" "A\0\xE9\0", 6), QString::fromUtf8("Aé")},
        DecodeCase{"utf-16be mark", QByteArray("\xFE\xFF\0A\0\xE9", 6), QString::fromUtf8("Aé")},
        DecodeCase{"valid utf-8", QByteArray("\xC3\xA9\xE2\x82\xAC"), QString::fromUtf8("é€")},
        DecodeCase{"windows-1252", QByteArray("caf\xE9 \x80"), QString::fromUtf8("café €")},
        DecodeCase{"undefined in 1252", QByteArray("a\x81z"), QString::fromUtf8("a\uFFFDz")},
        DecodeCase{"empty", QByteArray(), QString()}),
    [](const testing::TestParamInfo<DecodeCase> &info) {
        // Test names may hold only letters, digits and underscores, so "utf-8 mark" becomes
        // "utf_8_mark".
        std::string name = info.param.what;
        for (char &c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(CodePage, WritesLegacyBytesAndMarksWhatDoesNotFit)
{
    EXPECT_EQ(CodePage::fromUnicode(QString::fromUtf8("é€Ж"), "WINDOWS-1252"), QByteArray("\xE9\x80?"));
    // The emoji is two UTF-16 units but one character, so it gives a single question mark.
    EXPECT_EQ(CodePage::fromUnicode(QString::fromUtf8("a😀b"), "WINDOWS-1252"), QByteArray("a?b"));
    EXPECT_EQ(CodePage::toUnicode("\x82", "CP850"), QString::fromUtf8("é"));
}

TEST(CodePage, UnknownCodePageIsAnError)
{
    EXPECT_THROW(CodePage::toUnicode("x", "NO-SUCH-PAGE"), Exception);
    EXPECT_THROW(CodePage::fromUnicode("x", "NO-SUCH-PAGE"), Exception);
    EXPECT_THROW(CodePage::setLegacy("NO-SUCH-PAGE"), Exception);
    // A refused name leaves the earlier setting in place.
    EXPECT_EQ(CodePage::legacy(), QByteArray("WINDOWS-1252"));
}

TEST(CodePage, ConfiguredLegacyCodePageReadsFilesThatAreNotUtf8)
{
    CodePage::setLegacy("CP850");
    const QString text = CodePage::decode("\x82t\x82");
    // The page is restored before the result is compared; byte 82 reads as "é" only under CP850.
    CodePage::setLegacy("WINDOWS-1252");
    EXPECT_EQ(text, QString::fromUtf8("été"));
}

} // namespace
