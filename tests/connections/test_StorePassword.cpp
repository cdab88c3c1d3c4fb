/*
 * Checks how passwords are kept in scripts: StorePassword turns a plain value into a marked,
 * encoded text and RestorePassword reverses it. The first tests call the two functions directly,
 * covering other passphrases, unmarked values and damaged ones. The last one goes through a
 * component that owns a connection, writing it as text and reading it back.
 */
#include "SqliteTestConnection.h"

#include "core/script/StorePassword.h"
#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentText.h"

#include <gtest/gtest.h>

namespace {

TEST(StorePasswordTest, RoundTripsThroughTheStoredForm)
{
    // The last value itself begins like a stored one, so it must be encoded again rather than
    // taken as already stored.
    const QString values[] = {"secret", "pässwörd €", "密码", "a", QString(300, u'x'), " lead", "EncPwd:x"};
    for (const QString &plain : values) {
        SCOPED_TRACE(plain.toStdString());
        const QString stored = StorePassword(plain);
        EXPECT_TRUE(stored.startsWith(StoredSecretMarker));
        EXPECT_FALSE(stored.contains(plain));
        EXPECT_FALSE(stored.contains(u'\n')); // one line in the script
        EXPECT_EQ(RestorePassword(stored), plain);
    }
}

TEST(StorePasswordTest, PlainAndEmptyValues)
{
    EXPECT_EQ(StorePassword(""), "");
    EXPECT_EQ(RestorePassword(""), "");
    // A value without the marker comes back unchanged, which keeps scripts with plain passwords
    // readable.
    EXPECT_EQ(RestorePassword("plain password"), "plain password");
}

TEST(StorePasswordTest, TheKeyIsTheScriptFilePassphraseSetting)
{
    const QString byDefault = StorePassword("secret");
    // Relies on storing being repeatable: the same value and passphrase give the same text.
    EXPECT_EQ(byDefault, StorePassword("secret", "brim"));
    EXPECT_NE(byDefault, StorePassword("secret", "other"));
    // A wrong passphrase gives a different text here, not an exception.
    EXPECT_NE(RestorePassword(StorePassword("secret", "other")), "secret");
}

TEST(StorePasswordTest, ADamagedStoredValueRaisesWithoutShowingIt)
{
    try {
        // The marker commits RestorePassword to decoding, so a bad remainder raises instead of
        // passing as a plain password.
        RestorePassword(StoredSecretMarker + "@@not base64@@");
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_FALSE(e.message().contains("not base64"));
    }
}

class StoredFormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ClassRegistry::registerClass<TTestDatabaseHolder>();
    }
};

TEST_F(StoredFormTest, ScriptsKeepTheStoredFormAndReadPlainValues)
{
    TTestDatabaseHolder holder;
    holder.setObjectName("Db");
    holder.Connection()->SetDatabase("orders.db");
    holder.Connection()->SetPassword("s3cret");
    QStringList text;
    WriteComponentToText(&holder, text);
    const QString joined = text.join('\n');
    EXPECT_FALSE(joined.contains("s3cret"));
    EXPECT_TRUE(joined.contains("Connection.Password = 'EncPwd:")) << joined.toStdString();
    EXPECT_FALSE(joined.contains("Connection.SQL"));

    TTestDatabaseHolder read;
    ReadRootFromText(&read, text, false);
    EXPECT_EQ(read.Connection()->Password(), "s3cret");
    EXPECT_EQ(read.Connection()->Database(), "orders.db");

    TTestDatabaseHolder old;
    // The value has no marker, so reading takes it literally.
    ReadRootFromText(&old,
                     {"object Db: TTestDatabaseHolder", "  Connection.Password = 'plain'", "end"},
                     false);
    EXPECT_EQ(old.Connection()->Password(), "plain");

    TTestDatabaseHolder none;
    none.setObjectName("Db");
    text.clear();
    WriteComponentToText(&none, text);
    EXPECT_FALSE(text.join('\n').contains("Password")); // empty is stored empty: not written
}

} // namespace
