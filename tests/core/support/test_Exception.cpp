/*
 * Throws EAbort without arguments and catches it as Exception, expecting the same text from
 * message() and what().
 */
#include "core/support/Exception.h"

#include <gtest/gtest.h>

TEST(Exception, AbortCarriesTheStandardMessage)
{
    try {
        throw EAbort();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Operation aborted");
        EXPECT_STREQ(error.what(), "Operation aborted");
    }
}
