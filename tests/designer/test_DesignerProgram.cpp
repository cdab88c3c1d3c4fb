#include "actions/TOpenDialogAction.h"
#include "core/files/IniFile.h"
#include "core/files/StoredPath.h"
#include "core/gui/FileDialogs.h"
#include "core/script/ScriptCipher.h"
#include "core/script/SpawnedRunThreads.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/support/ThreadHooks.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerFileDialogs.h"
#include "designer/DesignerProgram.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ScriptTestActions.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>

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

        QVERIFY(dynamic_cast<DesignerFileDialogs *>(&CurrentFileDialogs()));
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

    // The open-dialog action asks through the designer's file dialog while
    // the designer runs, and is skipped once it has ended.
    void openDialogActionUsesTheDesignersFileDialog()
    {
        SharedSettingsGuard keep;
        DataFolderGuard data;
        StartDesignerProgram();
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        ScriptedFileDialogs *dialogs = scripted.get();
        std::unique_ptr<FileDialogs> designerDialogs = InstallFileDialogs(std::move(scripted));
        dialogs->NextAnswer = QStringLiteral("/data/pick.csv");
        TJuxtornScript script;
        script.SetWaitForExecute(true);
        auto *open = AddAction<TOpenDialogAction>(script, script, QStringLiteral("Open"));
        open->Filter = QStringLiteral("CSV|*.csv");
        script.PrepareForRun();
        script.Run();
        QCOMPARE(open->GetValue(QStringLiteral("Value"), false).toText(), QString("/data/pick.csv"));

        InstallFileDialogs(std::move(designerDialogs));
        EndDesignerProgram();
        SetDesignMode(false);
        script.PrepareForRun();
        script.Run();
        QCOMPARE(open->GetValue(QStringLiteral("Value"), false).toText(), QString("/data/pick.csv"));
    }

    // Work a script started in the background (a call that does not wait)
    // is cancelled and joined when the designer ends.
    void endCancelsAndJoinsBackgroundCalls()
    {
        SharedSettingsGuard keep;
        DataFolderGuard data;
        StartDesignerProgram();
        std::mutex mutex;
        std::condition_variable changed;
        bool cancelled = false;
        SpawnedRunThreads::Start(
            [&] {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return cancelled; });
            },
            [&] {
                std::lock_guard lock(mutex);
                cancelled = true;
                changed.notify_all();
            });
        EndDesignerProgram();
        QVERIFY(cancelled);
        QCOMPARE(SpawnedRunThreads::Count(), 0);
        SetDesignMode(false);
    }

    // A background call in design mode hands every action's repaint to this
    // thread and waits for it: the end keeps handling such calls while it
    // waits for the call to end, else the two would wait for each other.
    void endHandlesTheCallsBackgroundWorkWaitsFor()
    {
        SharedSettingsGuard keep;
        DataFolderGuard data;
        StartDesignerProgram();
        bool handled = false;
        SpawnedRunThreads::Start([&handled] { SynchronizeWithMainThread([&handled] { handled = true; }); },
                                 [] {});

        EndDesignerProgram();

        QVERIFY(handled);
        QCOMPARE(SpawnedRunThreads::Count(), 0);
        SetDesignMode(false);
    }

    // A debug run hands its messages to this thread through the designer's
    // hook and waits for each. Here the document goes while the run waits
    // for one of them: the run is stopped and waited for, and the message
    // it waited for is released.
    void documentGoesWhileItsRunWaitsForThisThread()
    {
        SharedSettingsGuard keep;
        DataFolderGuard data;
        RegisterScriptTestActions();
        StartDesignerProgram();
        auto document = std::make_unique<DesignerDocument>();
        TJuxtornScript *script = document->Script();
        script->SetDebugMode(true);
        AddAction<TRunTestLog>(*script, *script, "Say")->Text = "ran";
        AddAction<TRunTestLog>(*script, *script, "Later")->Text = "ran";
        QStringList delivered;
        bool gone = false;
        script->OnMessage = [&](QObject *, TMessageType type, const QString &text, quint32, quint32) {
            delivered.append(text);
            if (type != mtInfo)
                return;
            gone = true;
            document.reset();
        };
        script->PrepareForRun();
        script->Run();
        while (!gone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        QCOMPARE(delivered.size(), 2); // the start and "Say: ran"; nothing after the document went
        QCOMPARE(delivered.last(), QString("Say: ran"));
        EndDesignerProgram();
        SetDesignMode(false);
    }
};

QTEST_GUILESS_MAIN(TestDesignerProgram)
#include "test_DesignerProgram.moc"
