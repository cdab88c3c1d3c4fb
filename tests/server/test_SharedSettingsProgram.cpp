/*
 * Runs the server program against a temporary data folder and checks what its shared settings do
 * to one trigger's reply. The fixture's constructor lays out the folder: listen address, trigger
 * file and an enciphered script. Each test then writes Shared.ini and calls Answer, which starts a
 * server, posts one request and returns the JSON reply. The settings must be written before
 * Answer, since a server reads them at its start.
 */
#include "ExampleServer.h"

#include "core/files/IniFile.h"
#include "core/script/ScriptCipher.h"
#include "core/script/ScriptFile.h"

#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The server program reads "Shared.ini" of its data folder at start: the
// script-file passphrase, the drive map of stored names and the regional
// settings over the locale of its environment.

namespace {

const QStringList NumbersScript = {
    "object TJuxtornScript",
    "  object Written: TExpressionAction",
    "    Expression = 'NUMTOSTR(1.5)'",
    "  end",
    "  object Half: TExpressionAction",
    "    Expression = '1.5'",
    "  end",
    "  object Reply: TAddToResponseAction",
    "    CustomFields = True",
    "    RowId = '1'",
    "    VarsToFields.Strings = (",
    "      'written=%Written.Value%'",
    "      'converted=%Half.Value%')",
    "  end",
    "end",
};

// The trigger names its script on drive S:, as a trigger file written on
// Windows does.
const QString NumbersTrigger = QStringLiteral("    object Numbers: TMobileAppTrigger\n"
                                              "      Enabled = True\n"
                                              "      ScriptFileName = 'S:\\Scripts\\Numbers.juxscript'\n"
                                              "      WaitForResult = True\n"
                                              "      ErrorMail = False\n"
                                              "      Authenticate = False\n"
                                              "      TLS = utNoTLSSupport\n"
                                              "    end\n");

class SharedSettingsProgram : public ::testing::Test
{
protected:
    SharedSettingsProgram()
        : port(ExampleServer::FreePort())
    {
        IniFile(Path("Brimvale.ini")).writeString("Settings", "ListenAddress", "127.0.0.1");
        WriteTriggerFile(Path("Triggers.juxserver"), port, NumbersTrigger);
        // The script enciphered under a passphrase that is not the default.
        SharedSettingsGuard keep;
        // ScriptFileBytes takes no passphrase of its own, so the program-wide one has to be set
        // before the script is enciphered below.
        CipherPassphrases passphrases;
        passphrases.ScriptFilePassphrase = "fern";
        CipherPassphrases::setProgram(passphrases);
        QDir(data.path()).mkpath("Scripts");
        // The local file object is closed at the end of the constructor, so the whole script is on
        // disk before a test starts a server.
        QFile script(Path("Scripts/Numbers.juxscript"));
        script.open(QIODevice::WriteOnly);
        script.write(ScriptFileBytes(NumbersScript, true));
    }

    QString Path(const QString &name) const { return data.filePath(name); }

    void WriteShared(const QString &section, const QString &key, const QString &value)
    {
        IniFile(Path("Shared.ini")).writeString(section, key, value);
    }

    // The answer of the trigger, from the server started in the locale.
    QJsonObject Answer(const QString &locale)
    {
        ServerProcess server(data.path());
        // A process receives its environment when it starts, so this must come before Start.
        server.SetEnvironment("LC_ALL", locale);
        server.Start();
        // An empty object has no "error" value, so it passes a check for an empty error. A server
        // that never answers shows up in the checks of the row or of an expected message instead.
        if (!WaitFor([this] { return Accepts(port); }))
            return {};
        const CurlReply reply =
            CurlPost(QStringLiteral("http://127.0.0.1:%1/").arg(port), R"({"cmd":"Search","table":"Numbers"})")
                .Finish();
        // The next call in the same test starts another server on the same port and folder, so
        // this one has to end first.
        server.Stop();
        return QJsonDocument::fromJson(reply.Body).object();
    }

    QTemporaryDir data;
    quint16 port;
};

} // namespace

TEST_F(SharedSettingsProgram, RegionalSettingsFromTheLocaleAndTheFile)
{
    struct Case
    {
        const char *locale;
        const char *decimalSeparator; // [Regional] DecimalSeparator, "" for none
        const char *number;
    };
    // The last two cases set the file against the locale: "C.UTF-8" with "," gives 1,5 and
    // "de_DE.UTF-8" with "." gives 1.5, so the file wins.
    const Case cases[] = {
        {"C.UTF-8", "", "1.5"},
        {"de_DE.UTF-8", "", "1,5"},
        {"C.UTF-8", ",", "1,5"},
        {"de_DE.UTF-8", ".", "1.5"},
    };
    WriteShared("Security", "ScriptFilePassphrase", "fern");
    WriteShared("Drives", "S", data.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " [Regional] DecimalSeparator=" + c.decimalSeparator);
        // The cases share one data folder; without this, a case with no separator would inherit
        // that of a case before it.
        IniFile(Path("Shared.ini")).eraseSection("Regional");
        if (*c.decimalSeparator)
            WriteShared("Regional", "DecimalSeparator", c.decimalSeparator);
        const QJsonObject answer = Answer(c.locale);
        ASSERT_EQ(answer.value("error").toString(), "") << QJsonDocument(answer).toJson().toStdString();
        const QJsonObject row = answer.value("Rows").toArray().first().toObject();
        EXPECT_EQ(row.value("written").toString().toStdString(), c.number);
        EXPECT_EQ(row.value("converted").toString().toStdString(), c.number);
    }
    EXPECT_TRUE(FileLines(Path("errors.log")).isEmpty()) << FileLines(Path("errors.log")).join('\n').toStdString();
}

TEST_F(SharedSettingsProgram, WithoutTheFilesPassphraseOrDriveTheScriptIsNotRead)
{
    WriteShared("Drives", "S", data.path());
    // The drive leads to the script, but without the passphrase its content is not recognised.
    EXPECT_EQ(Answer("C.UTF-8").value("error").toString(), "Invalid file format.");

    IniFile(Path("Shared.ini")).eraseSection("Drives");
    WriteShared("Security", "ScriptFilePassphrase", "fern");
    const QString error = Answer("C.UTF-8").value("error").toString();
    // With the passphrase but no drive map, the path keeps its S: and shows forward slashes. Only
    // the start of the message is compared.
    EXPECT_TRUE(error.startsWith("Cannot open file \"S:/Scripts/Numbers.juxscript\"")) << error.toStdString();
}
