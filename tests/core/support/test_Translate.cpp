/*
 * Checks that texts pass unchanged without a translator; the installed translator outlives a call,
 * so the test removes it at the end.
 */
#include "core/support/Translate.h"

#include <gtest/gtest.h>

TEST(Translate, TextsPassUnchangedUntilATranslatorIsInstalled)
{
    EXPECT_FALSE(HasTranslator());
    EXPECT_EQ(TranslateText("Cancel"), "Cancel");
    InstallTranslator([](const QString &text) { return text == "Cancel" ? "Avbryt" : text; });
    EXPECT_EQ(TranslateText("Cancel"), "Avbryt");
    EXPECT_EQ(TranslateText("OK"), "OK");
    InstallTranslator({});
    EXPECT_EQ(TranslateText("Cancel"), "Cancel");
}
