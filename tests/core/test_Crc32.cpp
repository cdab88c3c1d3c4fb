/*
 * Compares the checksums of three short texts with fixed values.
 */
#include "core/Crc32.h"

#include <gtest/gtest.h>

TEST(Crc32, KnownAnswers)
{
    EXPECT_EQ(Crc32("abc"), 0x352441C2u);
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}
