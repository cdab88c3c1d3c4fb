/*
 * Checks how the designer's document makes and opens scripts, asks about unsaved changes and
 * notices a file changed from outside. CheckSaveChanges asks through the notifier, whose answers
 * the tests queue beforehand, and then runs the caller's save function, goes on or throws EAbort
 * to stop the command. Opening replaces the current script, and a failed or refused opening throws
 * and leaves an empty, untitled one.
 */
#include "core/support/Exception.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerTexts.h"

#include "tests/designer/DesignerTestSupport.h"

#include <QTest>

class TestDesignerDocument : public QObject
{
    Q_OBJECT

private slots:
    void newScriptIsUntitledAndNamesTheDesignerAsItsStarter()
    {
        DesignerTestBed bed;
        DesignerDocument document;
        int wired = 0;
        // The document has a script from its construction on, before this hook is set, so the
        // count of 1 comes from New() alone.
        document.OnNewScript = [&](TJuxtornScript &) { ++wired; };
        document.New();
        QCOMPARE(wired, 1);
        QVERIFY(document.Script()->FileName.isEmpty());
        QCOMPARE(document.Script()->TriggeredBy, QString("Brim Vale Designer"));
        QVERIFY(!document.Script()->Changed);
    }

    void saveChangesQuestion_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("aborted");
        // An answer is queued in this row too, but with nothing changed no question may use it up.
        QTest::newRow("unchanged") << false << int(mrYes) << false << false << false;
        QTest::newRow("yes saves") << true << int(mrYes) << true << true << false;
        QTest::newRow("no goes on") << true << int(mrNo) << true << false << false;
        QTest::newRow("cancel aborts") << true << int(mrCancel) << true << false << true;
    }

    void saveChangesQuestion()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        QFETCH(bool, aborted);
        DesignerTestBed bed;
        DesignerDocument document;
        document.Script()->Changed = changed;
        bed.notifier->QueueAnswer(answer);
        bool didSave = false;
        bool didAbort = false;
        try {
            // The document does not save by itself: it calls this function on a yes. A cancel
            // leaves by EAbort, so the caller's remaining steps are skipped.
            document.CheckSaveChanges([&] { didSave = true; });
        } catch (const EAbort &) {
            didAbort = true;
        }
        QCOMPARE(bed.notifier->Messages().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(bed.notifier->Messages().first().Text, QString("Save changes?"));
            QCOMPARE(bed.notifier->Messages().first().Buttons, mbbYesNoCancel);
        }
        QCOMPARE(didSave, saved);
        QCOMPARE(didAbort, aborted);
    }

    // A no is remembered, so the second call passes silently without a queued answer.
    // ForgetAnswer() ends that, and the next check of the still changed script asks again.
    void aNoIsAskedOncePerCommand()
    {
        DesignerTestBed bed;
        DesignerDocument document;
        document.Script()->Changed = true;
        bed.notifier->QueueAnswer(mrNo);
        document.CheckSaveChanges([] {});
        document.CheckSaveChanges([] {});
        QCOMPARE(bed.notifier->Messages().size(), 1);
        document.ForgetAnswer();
        bed.notifier->QueueAnswer(mrNo);
        document.CheckSaveChanges([] {});
        QCOMPARE(bed.notifier->Messages().size(), 2);
    }

    void outsideChangeIsTheDigestAgainstTheRecordedOne()
    {
        DesignerTestBed bed;
        DesignerDocument document;
        QVERIFY(!document.ChangedOnDisk()); // untitled
        const QString file = bed.Fixture("orders.juxscript");
        document.Open(file, {});
        QVERIFY(!document.ChangedOnDisk());
        // Two added bytes are enough, since the contents are compared by digest.
        WriteBytes(file, ReadBytes(file) + "\r\n");
        QVERIFY(document.ChangedOnDisk());
        // Saving records the digest of the file just written, so the document and the file agree
        // again.
        document.Script()->SaveToFile();
        QVERIFY(!document.ChangedOnDisk());
        QFile::remove(file);
        QVERIFY(!document.ChangedOnDisk()); // nothing there to reload
        // Another existing file under the script's name differs as well.
        document.Script()->FileName = bed.Fixture("orders.juxscript", "other.juxscript");
        // The digest recorded at the last save is held against whatever file the name now points
        // to.
        QVERIFY(document.ChangedOnDisk());
    }

    void protectedFileNeedsItsPassword()
    {
        DesignerTestBed bed;
        const QString file = bed.ProtectedFixture("s3cret");
        DesignerDocument document;
        QString asked;
        // The callback receives the file's password and decides whether opening may go on.
        document.Open(file, [&](const QString &password) {
            asked = password;
            return true;
        });
        QCOMPARE(asked, QString("s3cret"));
        QCOMPARE(document.Script()->FileName, file);
        QCOMPARE(document.Script()->Actions().size(), 2);

        // The script opened above is gone after the refusal: no name, actions or password of
        // either opening may remain.
        QVERIFY_THROWS_EXCEPTION(EAbort, document.Open(file, [](const QString &) { return false; }));
        QVERIFY(document.Script()->FileName.isEmpty());
        QVERIFY(document.Script()->Actions().isEmpty());
        QVERIFY(document.Script()->FilePassword.isEmpty());
    }

    void unreadableFileLeavesAnUntitledScript()
    {
        DesignerTestBed bed;
        const QString file = bed.folder.path() + "/broken.juxscript";
        // The class of the inner object is unknown, so reading fails after the script itself has
        // begun. Nothing read up to then may be kept.
        WriteBytes(file, "object TJuxtornScript\r\n  object A: TNoSuchAction\r\n  end\r\nend\r\n");
        DesignerDocument document;
        QVERIFY_THROWS_EXCEPTION(Exception, document.Open(file, {}));
        QVERIFY(document.Script()->FileName.isEmpty());
        QVERIFY(document.Script()->Actions().isEmpty());
    }

    void windowTitle()
    {
        // Without a name there is no dash either, just the designer's name.
        QCOMPARE(DesignerDocument::WindowTitle(""), QString("Brim Vale Designer"));
        QCOMPARE(DesignerDocument::WindowTitle("untitled"), QString("untitled - Brim Vale Designer"));
        QCOMPARE(DesignerDocument::WindowTitle("/s/a.juxscript"),
                 QString("/s/a.juxscript - Brim Vale Designer"));
    }
};

QTEST_GUILESS_MAIN(TestDesignerDocument)
#include "test_DesignerDocument.moc"
