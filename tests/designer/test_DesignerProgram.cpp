#include "core/files/IniFile.h"
#include "core/files/StoredPath.h"
#include "core/script/ScriptCipher.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "designer/DesignerProgram.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The designer's start-up reads "Shared.ini" of the product data folder,
// as the server's does.
class TestDesignerProgram : public QObject
{
    Q_OBJECT

private slots:
    void startUpInstallsTheSharedSettings()
    {
        SharedSettingsGuard keep;
        DataFolderGuard data;
        QTemporaryDir drive;
        QDir(drive.path()).mkpath("Scripts");
        IniFile shared(data.path() + "Shared.ini");
        shared.writeString("Security", "ScriptFilePassphrase", "fern");
        shared.writeString("Text", "CodePage", "CP850");
        shared.writeString("Regional", "DecimalSeparator", ",");
        shared.writeString("Regional", "ShortDateFormat", "yyyy-mm-dd");
        shared.writeString("Drives", "S", drive.path());

        StartDesignerProgram();

        QCOMPARE(CipherPassphrases::program().ScriptFilePassphrase, QString("fern"));
        QCOMPARE(CodePage::legacy(), QByteArray("CP850"));
        QCOMPARE(StoredPath("S:\\Scripts\\a.juxscript"), drive.path() + "/Scripts/a.juxscript");
        TJuxtornScript script;
        QCOMPARE(script.CalcExpression("NUMTOSTR(1.5)").toText(), QString("1,5"));
        QCOMPARE(script.CalcExpression("DATETOSTR(ENCODEDATE(2024; 5; 15))").toText(), QString("2024-05-15"));
        // A script the designer saves under a stored name is enciphered
        // with the file's passphrase.
        script.FilePassword = "gate";
        script.FileName = "S:\\Scripts\\a.juxscript";
        script.SaveToFile();
        CipherPassphrases::setProgram(CipherPassphrases());
        TJuxtornScript other;
        other.FileName = script.FileName;
        QVERIFY_THROWS_EXCEPTION(Exception, other.LoadFromFileReadOnly());

        EndDesignerProgram();
        SetDesignMode(false);
    }
};

QTEST_GUILESS_MAIN(TestDesignerProgram)
#include "test_DesignerProgram.moc"
