#include "core/support/Crc32.h"

#include <gtest/gtest.h>

TEST(Crc32, KnownAnswers)
{
    EXPECT_EQ(Crc32("abc"), 0x352441C2u);
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(Crc32, TextIsKeyedByItsLegacyCodePageBytes)
{
    EXPECT_EQ(Crc32OfText("abc"), 0x352441C2u);
    // "é" is one byte (E9) in Windows-1252, two in UTF-8.
    EXPECT_EQ(Crc32OfText(QString::fromUtf8("\xC3\xA9")), Crc32("\xE9"));
}
