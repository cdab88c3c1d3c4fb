#include "tests/support/ExprTestEnvironment.h"

#include "core/expressions/ExprFunctions.h"
#include "core/support/CodePage.h"

#include <gtest/gtest.h>

// UTF8DECODE takes a text back to the bytes of the program's legacy code
// page and reads them as UTF-8: it repairs UTF-8 that was read in that code
// page.

namespace {

class LegacyCodePageGuard
{
public:
    explicit LegacyCodePageGuard(const QByteArray &codePage)
        : m_old(CodePage::legacy())
    {
        CodePage::setLegacy(codePage);
    }
    ~LegacyCodePageGuard() { CodePage::setLegacy(m_old); }

private:
    QByteArray m_old;
};

// UTF-8 text as it reads in a code page: what UTF8DECODE gets.
QString misread(const QString &text, const QByteArray &codePage)
{
    return CodePage::toUnicode(text.toUtf8(), codePage);
}

} // namespace

TEST(Utf8Decode, RepairsUtf8ReadInTheLegacyCodePage)
{
    struct Case
    {
        const char *codePage;
        QString given;
        QString expected;
    };
    // "Á" is C3 81 in UTF-8; Windows-1252 leaves 0x81 undefined and Windows
    // reads it as U+0081.
    const Case cases[] = {
        {"WINDOWS-1252", misread(QStringLiteral("é €"), "WINDOWS-1252"), QStringLiteral("é €")},
        {"WINDOWS-1252", QStringLiteral("\u00c3\u0081"), QStringLiteral("\u00c1")},
        {"WINDOWS-1252", QStringLiteral("plain"), QStringLiteral("plain")},
        {"CP850", misread(QStringLiteral("é ž"), "CP850"), QStringLiteral("é ž")},
        {"CP850", QStringLiteral("\u251c\u00ae"), QStringLiteral("\u00e9")},
        {"ISO-8859-2", misread(QStringLiteral("čř"), "ISO-8859-2"), QStringLiteral("čř")},
    };
    ExprTestEnvironment environment;
    RegisterFunctions(environment, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        LegacyCodePageGuard guard(c.codePage);
        environment.Variables = {{"Some.Text", Variant(c.given)}};
        EXPECT_EQ(evaluate(environment, "UTF8DECODE(Some.Text)").toText(), c.expected);
    }
}
