/*
 * Checks that a secret comes back unchanged after protecting and unprotecting, that plain text
 * passes through, and that text made with another passphrase or damaged gives nullopt. The
 * passphrase is a program-wide setting, so a guard object swaps it in for one scope and puts the
 * earlier set back at the end.
 */
#include "core/script/ScriptCipher.h"
#include "core/script/SecretText.h"

#include <gtest/gtest.h>

namespace {

// Sets the secret passphrase for the life of the object.
class SecretPassphraseGuard
{
public:
    explicit SecretPassphraseGuard(const QString &passphrase)
        : m_old(CipherPassphrases::program())
    {
        // The whole set is copied first, so the other passphrases keep their values while the
        // guard lives.
        CipherPassphrases changed = m_old;
        changed.SecretPassphrase = passphrase;
        CipherPassphrases::setProgram(changed);
    }
    ~SecretPassphraseGuard() { CipherPassphrases::setProgram(m_old); }

private:
    CipherPassphrases m_old;
};

} // namespace

TEST(SecretText, RoundTripsAndHidesTheSecret)
{
    SecretPassphraseGuard guard("test key");
    const QString secrets[] = {"pw1", "mail pass", QString::fromUtf8("p\u00e4ss w\u00f6rd \u20ac"),
                               QString(200, u'x')};
    for (const QString &secret : secrets) {
        const QString stored = ProtectSecret(secret);
        EXPECT_TRUE(IsProtectedSecret(stored));
        EXPECT_FALSE(stored.contains(secret));
        EXPECT_EQ(UnprotectSecret(stored), secret);
        EXPECT_EQ(ProtectSecret(secret), stored); // the same file text on every save
    }
    EXPECT_EQ(ProtectSecret(QString()), QString());
}

TEST(SecretText, PlainValuesReadAsTheyAre)
{
    // Without the closing brace, "{protected" is not the mark and counts as plain text.
    for (const QString &plain : {QString(), QString("plain"), QString("{protected")})
        EXPECT_EQ(UnprotectSecret(plain), plain);
}

TEST(SecretText, AnotherKeyOrDamageCannotBeRead)
{
    QString stored;
    {
        // The inner block ends the first guard, so the second one starts from the original
        // setting.
        SecretPassphraseGuard guard("machine one");
        stored = ProtectSecret("mail pass");
    }
    SecretPassphraseGuard guard("machine two");
    EXPECT_EQ(UnprotectSecret(stored), std::nullopt);
    EXPECT_EQ(UnprotectSecret("{protected}not base64!"), std::nullopt);
    EXPECT_EQ(UnprotectSecret("{protected}"), std::nullopt);
    EXPECT_EQ(UnprotectSecret("{protected}QUJD"), std::nullopt);
}

TEST(SecretText, EmptySettingMeansThisMachinesKey)
{
    SecretPassphraseGuard guard{QString()};
    EXPECT_FALSE(SecretPassphrase().isEmpty());
    EXPECT_EQ(UnprotectSecret(ProtectSecret("x")), "x");
}
