/*
 * A script with three password-holding actions is saved to a temporary folder, and the tests check
 * both the text that was written and the passwords that come back. Passwords are plain in memory
 * and take their stored form only in script text. The round trip is followed along three ways of
 * reading: straight from the file, through the script file cache, and from copied action text.
 * Some tests change the saved text before loading it, so saving has to come first.
 */
#include "ActionTestSupport.h"

#include "actions/TCdsDeleteAction.h"
#include "actions/TFTPUploadAction.h"
#include "actions/TSendMailAction.h"
#include "core/script/ScriptFile.h"
#include "core/script/ScriptFileCache.h"
#include "core/script/StorePassword.h"
#include "core/support/CodePage.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Letters outside ASCII and the euro sign show that the stored form keeps more than plain ASCII.
const QString MailPassword = QStringLiteral("mail pässwörd €");
const QString FtpPassword = QStringLiteral("ftp-[PASSWORD]-secret");
const QString CdsPassword = QStringLiteral("cds secret");

// Deriving from ActionScript gives every test its own script and the Add helper. The action
// pointers are set again in SetUp for each test.
class ScriptSecrets : public ::testing::Test, public ActionScript
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // SaveToFile takes no path, so the name must be set before a test saves; the helpers below
        // use the same name.
        script.FileName = folder.filePath(QStringLiteral("secrets.jux"));
        mail = Add<TSendMailAction>(script, QStringLiteral("Mail"));
        mail->Password = MailPassword;
        ftp = Add<TFTPUploadAction>(script, QStringLiteral("Upload"));
        ftp->Password = FtpPassword;
        cds = Add<TCdsDeleteAction>(script, QStringLiteral("Cds"));
        cds->Password = CdsPassword;
    }

    QString savedText() const
    {
        QFile file(script.FileName);
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return CodePage::decode(file.readAll());
    }

    void writeText(const QString &text) const
    {
        QFile file(script.FileName);
        // Opening for writing empties the file first, so the new text replaces the old script
        // entirely.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CodePage::fromUnicode(text, CodePage::legacy()));
    }

    // The script file read into a fresh script, with the read errors shown.
    QStringList loadInto(TJuxtornScript &loaded) const
    {
        QStringList errors;
        // The handler holds a reference to the local list. It has to be taken off again before the
        // function returns, or a later read error would write to a list that no longer exists.
        setReadErrorHandler([&errors](const QString &message) { errors.append(message); });
        loaded.FileName = script.FileName;
        loaded.LoadFromFileReadOnly();
        setReadErrorHandler({});
        return errors;
    }

    template<class T>
    static QString passwordOf(TJuxtornScript &loaded, const QString &name)
    {
        auto *action = qobject_cast<T *>(loaded.ActionByName(name));
        // The marker text keeps an action that is absent or of another type apart from one whose
        // password is empty.
        return action ? action->Password : QStringLiteral("<missing>");
    }

    QTemporaryDir folder;
    TSendMailAction *mail = nullptr;
    TFTPUploadAction *ftp = nullptr;
    TCdsDeleteAction *cds = nullptr;
};

TEST_F(ScriptSecrets, AreSavedInStoredFormAndReadBack)
{
    script.SaveToFile();
    const QString text = savedText();
    for (const QString &password : {MailPassword, FtpPassword, CdsPassword})
        EXPECT_FALSE(text.contains(password)) << password.toStdString();
    // The comparison relies on StorePassword giving the same text for the same password each time.
    // The tests that replace a stored password in the file rely on it as well.
    EXPECT_TRUE(text.contains(QStringLiteral("Password = '") + StorePassword(MailPassword) + u'\''))
        << text.toStdString();

    TJuxtornScript loaded;
    EXPECT_EQ(loadInto(loaded), QStringList());
    EXPECT_EQ(passwordOf<TSendMailAction>(loaded, QStringLiteral("Mail")), MailPassword);
    EXPECT_EQ(passwordOf<TFTPUploadAction>(loaded, QStringLiteral("Upload")), FtpPassword);
    EXPECT_EQ(passwordOf<TCdsDeleteAction>(loaded, QStringLiteral("Cds")), CdsPassword);

    // The server's runs read the file through the cache.
    TJuxtornScript cached;
    cached.FileName = script.FileName;
    ScriptFileCache cache;
    cached.LoadFromFile(cache);
    EXPECT_EQ(passwordOf<TSendMailAction>(cached, QStringLiteral("Mail")), MailPassword);
}

TEST_F(ScriptSecrets, PlainPasswordsOfOlderScriptsReadAsTheyAre)
{
    script.SaveToFile();
    // Puts the plain password where the stored form was, while the other two stay stored: both
    // kinds may occur in one script.
    writeText(savedText().replace(StorePassword(FtpPassword), FtpPassword));

    TJuxtornScript loaded;
    EXPECT_EQ(loadInto(loaded), QStringList());
    EXPECT_EQ(passwordOf<TFTPUploadAction>(loaded, QStringLiteral("Upload")), FtpPassword);
    EXPECT_EQ(passwordOf<TSendMailAction>(loaded, QStringLiteral("Mail")), MailPassword);
}

TEST_F(ScriptSecrets, UnreadableStoredPasswordIsReportedAndReadEmpty)
{
    script.SaveToFile();
    // The marker stays in front, so the value counts as stored and not as a plain password, but
    // percent signs do not belong to Base64 and the rest cannot be decoded.
    writeText(savedText().replace(StorePassword(MailPassword), StoredSecretMarker + QStringLiteral("%%not Base64")));

    TJuxtornScript loaded;
    const QStringList errors = loadInto(loaded);
    // One bad password gives exactly one error, naming action and property. Reading then goes on,
    // so the Upload action further down still gets its password.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Mail.Password"))) << errors.first().toStdString();
    EXPECT_EQ(passwordOf<TSendMailAction>(loaded, QStringLiteral("Mail")), QString());
    EXPECT_EQ(passwordOf<TFTPUploadAction>(loaded, QStringLiteral("Upload")), FtpPassword);
}

TEST_F(ScriptSecrets, CopiedActionTextHoldsTheStoredFormAndPastesBack)
{
    const QString copied = ActionComponentText(mail);
    EXPECT_FALSE(copied.contains(MailPassword));

    TSendMailAction pasted;
    ComponentReader reader;
    // The copied text separates its lines with CR LF, while the parser takes a list of lines. The
    // action is read as the root, without a script around it.
    reader.readRoot(&pasted, ParseScriptText(copied.split(QStringLiteral("\r\n"))));
    EXPECT_EQ(pasted.Password, MailPassword);
}

} // namespace
