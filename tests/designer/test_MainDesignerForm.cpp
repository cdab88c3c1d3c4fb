/*
 * Drives the designer's main window the way a user would, through commands, menus, splitter grips
 * and closing, then checks the title, the script, the files on disk, the recorded messages and the
 * stored settings. Each test builds its own DesignerTestBed first and the form after it, so no
 * test depends on another's files or answers. Answers to questions and dialogs are set before the
 * command is triggered, because the command consumes them while it runs. Tests that run a script
 * also start the designer program before the form exists and end it after the form is gone.
 */
#include "core/files/IniFile.h"
#include "core/gui/RecentFiles.h"
#include "core/gui/TqzSplitter.h"
#include "designer/DesignerProgram.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class TestMainDesignerForm : public QObject
{
    Q_OBJECT

private:
    // One pass of events handles what showing the window has posted. It is not a promise that a
    // startup file is loaded: tests that expect one wait for it with QTRY_COMPARE.
    static void showAndSettle(TMainDesignerForm &form)
    {
        form.show();
        QCoreApplication::processEvents();
    }

    // The answer is set first because the Open handler asks for a file name while trigger() is
    // still running. When the file needs a password, the prompt blocks inside this call too, so
    // its WhenModalShows handler has to be in place beforehand.
    static void openThroughTheDialog(DesignerTestBed &bed, TMainDesignerForm &form,
                                     const QString &file)
    {
        bed.dialogs->NextAnswer = file;
        form.Command(DesignerCommandId::Open)->trigger();
    }

    // A click in the middle of the splitter's grip.
    static void clickGrip(QSplitter *splitter)
    {
        // A QSplitter keeps handle 0 hidden at its edge, so handle 1 is the one between the first
        // two widgets. The cast is unchecked and holds only for splitters that create
        // TqzSplitterHandle grips.
        auto *handle = static_cast<TqzSplitterHandle *>(splitter->handle(1));
        QTest::mouseClick(handle, Qt::LeftButton, {}, handle->GripRect().center());
    }

    static QPlainTextEdit *notes(TMainDesignerForm &form)
    {
        // The lookup goes by object name, so renaming the box in the form makes this return null.
        return form.findChild<QPlainTextEdit *>("mNotes");
    }

    // Lists the recent files in menu order, newest first. Entries are told from the other File
    // commands by carrying data, so giving an ordinary command of that menu a data value would
    // make it show up here.
    static QStringList recentEntries(TMainDesignerForm &form)
    {
        QStringList entries;
        for (QAction *action : form.findChild<QMenu *>("mnuFile")->actions()) {
            if (action->data().isValid())
                entries.append(action->data().toString());
        }
        return entries;
    }

private slots:
    void startsUntitledWithTheMenusAndCommands()
    {
        // Declared before the form so that it is destroyed after it: the window can still reach
        // the bed's notifier and dialogs while it goes away.
        DesignerTestBed bed;
        TMainDesignerForm form;
        showAndSettle(form);
        QCOMPARE(form.windowTitle(), QString("untitled - Brim Vale Designer"));
        QVERIFY(form.FProject()->FileName.isEmpty());
        QStringList menus;
        for (QAction *menu : form.menuBar()->actions())
            menus.append(menu->text());
        QCOMPARE(menus, QStringList({"File", "Edit", "View", "Project", "Run", "Help"}));
        QCOMPARE(form.Command(DesignerCommandId::Save)->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(form.Command(DesignerCommandId::DeleteAction)->toolTip(),
                 QString("Delete action (Del)"));
        // Other code may look the commands up by their object names.
        QCOMPARE(form.findChild<QAction *>("acSave"), form.Command(DesignerCommandId::Save));
        // Save stays available on an untouched, unnamed script, while Run needs at least one
        // action.
        QVERIFY(form.Command(DesignerCommandId::Save)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::Run)->isEnabled()); // no action
        QVERIFY(!form.Command(DesignerCommandId::Stop)->isEnabled());
        QVERIFY(form.Command(DesignerCommandId::Breakpoints)->isChecked());
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void openShowsTheScriptAndEnablesItsCommands()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        QCOMPARE(form.windowTitle(), file + " - Brim Vale Designer");
        TJuxtornScript *script = form.FProject();
        QCOMPARE(script->FileName, file);
        QCOMPARE(script->Actions().size(), 2);
        // Opening fills the notes and the watches from the script. That filling must not count as
        // an edit, or closing a file just opened would ask to save it.
        QVERIFY(!script->Changed);
        QCOMPARE(notes(form)->toPlainText(), QString("Sends the orders"));
        QCOMPARE(form.findChild<QTreeWidget *>("vstWatches")->topLevelItemCount(), 2);
        QCOMPARE(recentEntries(form), QStringList({file}));
        QVERIFY(form.Command(DesignerCommandId::Run)->isEnabled());

        // Enabling follows the selection: Start is the only child of a group.
        form.SetSelectedAction(script->ActionByName("Start"));
        // Called directly so that the checks below don't depend on when the window would next
        // refresh its commands by itself.
        form.UpdateCommands();
        QVERIFY(form.Command(DesignerCommandId::EditAction)->isEnabled());
        // Left is possible because Start can leave its group. The other three directions need a
        // sibling to pass or to move into, and an only child has none.
        QVERIFY(form.Command(DesignerCommandId::MoveLeft)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::MoveUp)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::MoveDown)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::MoveRight)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::StepOver)->isEnabled()); // no run

        // New forgets the selection and the script.
        form.Command(DesignerCommandId::New)->trigger();
        QVERIFY(form.FProject()->Actions().isEmpty());
        QVERIFY(notes(form)->toPlainText().isEmpty());
        // UpdateCommands is not called here, so the commands must already be up to date when New
        // returns.
        QVERIFY(!form.Command(DesignerCommandId::EditAction)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::Run)->isEnabled());
    }

    void closingWithChangesAsksAndSaveWritesTheDocumentsText()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        // The expected bytes come from making the same edit on the script directly. They are
        // worked out before the window saves, while the file still has its first contents.
        const QByteArray expected = bed.SavedBytes(file, [](TJuxtornScript &script) {
            script.Notes = QStringList({"Sends the orders", "every hour"});
        });
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        // appendPlainText starts a new paragraph, so the box now holds two lines, "Sends the
        // orders" and "every hour", matching the two entries of the expected notes. Typing alone
        // must set Changed.
        notes(form)->appendPlainText("every hour");
        QVERIFY(form.FProject()->Changed);

        // Cancel has to reach the close event: close() returns false only when the event is
        // ignored, and the window then stays on screen.
        bed.notifier->QueueAnswer(mrCancel);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(bed.MessageTexts(), QStringList({"Save changes?"}));
        QCOMPARE(bed.notifier->Messages().last().Caption, QString("Question"));
        // Shows that Cancel wrote nothing. It also gives the later comparison its worth, since the
        // file can only match after the Yes answer has saved it.
        QVERIFY(ReadBytes(file) != expected);

        bed.notifier->QueueAnswer(mrYes);
        QVERIFY(form.close());
        QCOMPARE(ReadBytes(file), expected);
        // One question for each close and none from the save itself: the file was not changed
        // outside, so there is nothing to ask about reloading.
        QCOMPARE(bed.notifier->Messages().size(), 2);
    }

    void closingWithNoDropsTheChanges()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        // Read before the window opens the file, so a write during opening would be caught as well
        // as one during closing.
        const QByteArray before = ReadBytes(file);
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        notes(form)->appendPlainText("dropped");
        bed.notifier->QueueAnswer(mrNo);
        QVERIFY(form.close());
        QCOMPARE(ReadBytes(file), before);
    }

    // Exit must take the same way out as closing the window. If it quit the application directly,
    // the unsaved notes would be lost without a question.
    void exitGoesThroughTheClosingQuestion()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        showAndSettle(form);
        notes(form)->setPlainText("unsaved");
        bed.notifier->QueueAnswer(mrCancel);
        form.Command(DesignerCommandId::Exit)->trigger();
        QVERIFY(form.isVisible());
        QCOMPARE(bed.MessageTexts(), QStringList({"Save changes?"}));
    }

    void exitDuringARunAsksAndClosingStopsTheRunFirst()
    {
        DesignerTestBed bed;
        StartDesignerProgram(); // the run thread reaches the window through its hook
        // Comes after StartDesignerProgram so that the bed's notifier is the one in place when the
        // questions are asked.
        InstallNotifier(bed.notifier);
        // A static call, so what it resets is shared by the whole class. It has to happen before
        // the run starts.
        TRunTestSleep::Reset();
        {
            // The inner block destroys the window before EndDesignerProgram is called. The run
            // thread reaches the window through the program's hook, so the two must go in this
            // order.
            TMainDesignerForm form;
            showAndSettle(form);
            TJuxtornScript *script = form.FProject();
            auto *wait = AddAction<TRunTestSleep>(*script, *script, "Wait");
            // Set by hand so that the second Exit gets as far as the save question. The test for
            // New below leaves it out and expects no question at all.
            script->Changed = true;
            // PrepareForRun comes before Run. Waiting for the running action afterwards makes sure
            // that Exit is triggered in the middle of the run and not before it has begun.
            script->PrepareForRun();
            script->Run();
            // The run hands its messages to this thread: wait with events.
            QTRY_VERIFY(script->RunningAction() == wait);
            form.UpdateCommands();
            QVERIFY(form.Command(DesignerCommandId::Stop)->isEnabled());
            QVERIFY(!form.Command(DesignerCommandId::NewAction)->isEnabled());

            // With No the window stays and the save question is never reached, so exactly one
            // message is recorded.
            bed.notifier->QueueAnswer(mrNo);
            form.Command(DesignerCommandId::Exit)->trigger();
            QVERIFY(form.isVisible());
            QCOMPARE(bed.MessageTexts(), QStringList({"Still running. Exit anyway?"}));

            // Answers are used up in the order they were queued, and the run is asked about before
            // the changes. Swapping these two lines would keep the window open.
            bed.notifier->QueueAnswer(mrYes); // exit anyway
            bed.notifier->QueueAnswer(mrNo);  // do not save
            form.Command(DesignerCommandId::Exit)->trigger();
            QVERIFY(!form.isVisible());
            // The form still exists here, only hidden, so the script can be read. The run must
            // have ended by the time trigger() returns.
            QVERIFY(!script->Running());
            // mid(1) skips the question of the first Exit, which was checked above.
            QCOMPARE(bed.MessageTexts().mid(1),
                     QStringList({"Still running. Exit anyway?", "Save changes?"}));
        }
        EndDesignerProgram();
    }

    // New replaces the script while its thread is still working on it. The run has to be stopped
    // first, or the thread would go on using a deleted script.
    void newDuringARunStopsTheRunBeforeTheScriptGoes()
    {
        DesignerTestBed bed;
        StartDesignerProgram();
        InstallNotifier(bed.notifier);
        TRunTestSleep::Reset();
        {
            TMainDesignerForm form;
            showAndSettle(form);
            TJuxtornScript *old = form.FProject();
            auto *wait = AddAction<TRunTestSleep>(*old, *old, "Wait");
            old->PrepareForRun();
            old->Run();
            QTRY_VERIFY(old->RunningAction() == wait);
            form.Command(DesignerCommandId::New)->trigger();
            // From here on old serves only as an address to compare. It must not be dereferenced,
            // because New has put another script in its place.
            QVERIFY(form.FProject() != old);
            QVERIFY(!form.FProject()->Running());
            QVERIFY(form.FProject()->Actions().isEmpty());
            // Neither the run nor the script causes a question: New stops the run silently, and
            // the script was never marked as changed.
            QVERIFY(bed.notifier->Messages().isEmpty());
        }
        EndDesignerProgram();
    }

    void yesToSaveAnUntitledScriptThatIsNotSavedKeepsTheWindow()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        showAndSettle(form);
        notes(form)->setPlainText("unsaved");
        bed.notifier->QueueAnswer(mrYes);
        // An empty answer stands for a cancelled dialog. Yes alone is then not enough to close:
        // without a name nothing was saved, so the close is given up and the script stays marked
        // as changed.
        bed.dialogs->NextAnswer.clear(); // the save dialog is cancelled
        QVERIFY(!form.close());
        QVERIFY(form.FProject()->Changed);

        // Named in the dialog, the script is saved and the window closes.
        const QString file = bed.folder.path() + "/named.juxscript";
        // The script is still changed, so the same question comes again and needs its own answer.
        bed.notifier->QueueAnswer(mrYes);
        bed.dialogs->NextAnswer = file;
        QVERIFY(form.close());
        QVERIFY(QFile::exists(file));
    }

    void saveAsWritesTheFileTheDialogConfirmed()
    {
        // The dialog adds the suffix before it asks about overwriting; a
        // name it returns is the file written, never another one.
        DesignerTestBed bed;
        const QString existing = bed.Fixture("orders.juxscript", "named.juxscript");
        const QByteArray before = ReadBytes(existing);
        // Differs from the existing file only by the missing suffix. If the form added the suffix
        // itself, it would overwrite "named.juxscript" without the dialog having asked, and both
        // file checks below would fail.
        const QString file = bed.folder.path() + "/named";
        TMainDesignerForm form;
        showAndSettle(form);
        bed.dialogs->NextAnswer = file;
        form.Command(DesignerCommandId::SaveAs)->trigger();
        QVERIFY(QFile::exists(file));
        QCOMPARE(ReadBytes(existing), before);
        QCOMPARE(form.FProject()->FileName, file);
        QCOMPARE(form.windowTitle(), file + " - Brim Vale Designer");
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void savingAfterAnOutsideChangeAsksToReload()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        // Latin-1 maps each byte to one character and back, so the round trip changes nothing but
        // the replaced words.
        const QByteArray outside = QString::fromLatin1(ReadBytes(file))
                                       .replace("Sends the orders", "Changed outside")
                                       .toLatin1();
        WriteBytes(file, outside);
        notes(form)->appendPlainText("mine");

        // Yes: nothing is saved and the file is opened again.
        bed.notifier->QueueAnswer(mrYes); // reload
        // Reopening drops the line "mine", so it asks about unsaved changes like any other way of
        // leaving the script. Both answers must be queued before Save is triggered.
        bed.notifier->QueueAnswer(mrNo);  // drop my changes when it reopens
        form.Command(DesignerCommandId::Save)->trigger();
        QCOMPARE(bed.MessageTexts().value(0),
                 QString("This file has been modified by another program. Do you want to reload it?"));
        QCOMPARE(ReadBytes(file), outside);
        // Waits with events, since the file may be opened again only after Save has returned. The
        // second message is looked at after this wait for the same reason.
        QTRY_COMPARE(form.FProject()->Notes, QStringList({"Changed outside"}));
        QCOMPARE(bed.MessageTexts().value(1), QString("Save changes?"));
        QVERIFY(!form.FProject()->Changed);

        // No: the file is overwritten with the script.
        WriteBytes(file, outside + "\r\n");
        notes(form)->appendPlainText("mine");
        // Worked out from the file as it now stands on disk, before the save replaces it. The line
        // end added outside makes the bytes differ but leaves the notes at "Changed outside".
        const QByteArray expected = bed.SavedBytes(file, [](TJuxtornScript &script) {
            script.Notes = QStringList({"Changed outside", "mine"});
        });
        bed.notifier->QueueAnswer(mrNo);
        form.Command(DesignerCommandId::Save)->trigger();
        // Two messages from the reload above and one from this save. Answering No must not lead to
        // a further question.
        QCOMPARE(bed.MessageTexts().size(), 3);
        QCOMPARE(ReadBytes(file), expected);
        QVERIFY(!form.FProject()->Changed);
    }

    void saveAsOntoAnotherExistingFileAsksTheSameQuestion()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        const QString other = bed.Fixture("orders.juxscript", "other.juxscript");
        // The extra line end makes the target differ from the file that is open.
        WriteBytes(other, ReadBytes(other) + "\r\n");
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        // No means "do not reload", so the save goes ahead and overwrites the target, as it does
        // for a plain Save.
        bed.notifier->QueueAnswer(mrNo);
        bed.dialogs->NextAnswer = other;
        form.Command(DesignerCommandId::SaveAs)->trigger();
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(form.windowTitle(), other + " - Brim Vale Designer");
        QCOMPARE(ReadBytes(other), bed.SavedBytes(file, [](TJuxtornScript &) {}));
        // Saving under a new name puts that name at the front of the list and keeps the file
        // opened before it in second place.
        QCOMPARE(recentEntries(form), QStringList({other, file}));
    }

    void protectedFileAsksForItsPassword()
    {
        DesignerTestBed bed;
        const QString file = bed.ProtectedFixture("s3cret");
        TMainDesignerForm form;
        showAndSettle(form);
        // Set inside the prompt's handler and checked outside it. If the prompt never appeared it
        // would stay false, so the check also proves that the password was asked for.
        bool stayedOpenOnAWrongPassword = false;
        // Must be set up before the file is opened: the prompt runs its own event loop inside that
        // call, and only this handler can answer it.
        WhenModalShows([&](QWidget *prompt) {
            QCOMPARE(prompt->windowTitle(), QString("Password"));
            auto *box = FindNamed<QLineEdit>(prompt, "ePassword");
            QCOMPARE(box->echoMode(), QLineEdit::Password);
            box->setText("wrong");
            FindNamed<QPushButton>(prompt, "btnOK")->click();
            // A wrong password must leave the same prompt open for another try. The next lines
            // rely on that, since they go on using its box and its button.
            stayedOpenOnAWrongPassword = prompt->isVisible();
            box->setText("s3cret");
            FindNamed<QPushButton>(prompt, "btnOK")->click();
        });
        openThroughTheDialog(bed, form, file);
        QVERIFY(stayedOpenOnAWrongPassword);
        QCOMPARE(form.FProject()->FileName, file);
        QCOMPARE(form.FProject()->Actions().size(), 2);
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void cancelledPasswordLeavesAnEmptyUntitledScript()
    {
        DesignerTestBed bed;
        const QString file = bed.ProtectedFixture("s3cret");
        TMainDesignerForm form;
        showAndSettle(form);
        WhenModalShows([](QWidget *prompt) { FindNamed<QPushButton>(prompt, "btnCancel")->click(); });
        openThroughTheDialog(bed, form, file);
        QVERIFY(form.FProject()->FileName.isEmpty());
        QVERIFY(form.FProject()->Actions().isEmpty());
        QCOMPARE(form.windowTitle(), QString("untitled - Brim Vale Designer"));
        QVERIFY(bed.notifier->Messages().isEmpty()); // cancelling is silent
        // A file that was not opened must not enter the list, or the next start would try it
        // again.
        QVERIFY(recentEntries(form).isEmpty());
        QVERIFY(form.FProject()->OnFinished); // its events are wired as after New
    }

    void unreadableFileIsReportedAndLeavesTheWindowUntitled()
    {
        DesignerTestBed bed;
        const QString file = bed.folder.path() + "/broken.juxscript";
        // The text is well formed but names an action class that does not exist, so reading fails
        // on the class and not on the syntax.
        const QByteArray broken = "object TJuxtornScript\r\n  object A: TNoSuchAction\r\n  end\r\nend\r\n";
        WriteBytes(file, broken);
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(bed.notifier->Messages().first().Caption, QString("Error"));
        // The name of the failed file is not kept. Otherwise Save would write the empty script
        // over it, which the last check of this test guards against.
        QVERIFY(form.FProject()->FileName.isEmpty());
        QCOMPARE(form.windowTitle(), QString("untitled - Brim Vale Designer"));
        // A later save asks for a name and never touches the unreadable file.
        bed.dialogs->NextAnswer.clear();
        form.Command(DesignerCommandId::Save)->trigger();
        QCOMPARE(ReadBytes(file), broken);
    }

    void recentFilesAreListedStoredAndReopened()
    {
        DesignerTestBed bed;
        const QString first = bed.Fixture("orders.juxscript", "first.juxscript");
        const QString second = bed.Fixture("orders.juxscript", "second.juxscript");
        {
            TMainDesignerForm form;
            showAndSettle(form);
            openThroughTheDialog(bed, form, first);
            openThroughTheDialog(bed, form, second);
            QCOMPARE(recentEntries(form), QStringList({second, first}));

            QAction *entry = nullptr;
            for (QAction *action : form.findChild<QMenu *>("mnuFile")->actions()) {
                // Found by its data, because the visible text also carries a number.
                if (action->data().toString() == first)
                    entry = action;
            }
            QVERIFY(entry);
            // The menu counts from one and the number is the access key: the list is second,
            // first, so this entry gets "&2 ".
            QCOMPARE(entry->text(), "&2 " + first);
            entry->trigger();
            QTRY_COMPARE(form.FProject()->FileName, first);
            // Reopening moves the entry to the front instead of listing it twice.
            QCOMPARE(recentEntries(form), QStringList({first, second}));
            // Written at once, before the window closes.
            IniFile ini(form.SettingsFileName());
            // The stored keys count from zero, so File0 is the newest entry, which the menu shows
            // as number 1.
            QCOMPARE(ini.readString("RecentFiles", "File0"), first);
            QVERIFY(form.close());
        }
        // The next start opens the newest recent file.
        TMainDesignerForm next;
        showAndSettle(next);
        // The next window must open File0, the file reopened last, and not the one last chosen in
        // the dialog.
        QTRY_COMPARE(next.FProject()->FileName, first);
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void commandLineFileWinsAndAMissingOneIsIgnored()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        {
            TMainDesignerForm form({file});
            showAndSettle(form);
            QTRY_COMPARE(form.FProject()->FileName, file);
            QVERIFY(form.close());
        }
        TMainDesignerForm form({bed.folder.path() + "/missing.juxscript"});
        showAndSettle(form);
        // The window is expected to stay as it is, so there is no change to wait for: QTRY_VERIFY
        // would pass at once. A second pass of events gives a delayed open the chance to happen
        // and be noticed.
        QCoreApplication::processEvents();
        QVERIFY(form.FProject()->FileName.isEmpty());
        QCOMPARE(form.windowTitle(), QString("untitled - Brim Vale Designer"));
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void windowSettingsAreWrittenOnClose()
    {
        DesignerTestBed bed;
        QString iniName;
        {
            TMainDesignerForm form;
            showAndSettle(form);
            // Copied while the form exists, because the file is read after the form is destroyed.
            iniName = form.SettingsFileName();
            QVERIFY(iniName.startsWith(bed.data.path()));
            QVERIFY(form.close());
        }
        IniFile ini(iniName);
        // The default of -1 tells a missing key from a stored width, so the check for a positive
        // value also proves that the key was written.
        const int editPanel = ini.readInteger("Positions", "EditPanel", -1);
        QVERIFY(editPanel > 0);
        QVERIFY(ini.readInteger("Positions", "InfoPanel", -1) > 0);
        QVERIFY(!ini.readString("FormPlacement", "MainDesignerForm").isEmpty());
        // The next window takes the stored width and writes it back unchanged.
        {
            TMainDesignerForm form;
            showAndSettle(form);
            QVERIFY(form.close());
        }
        // A width that was restored slightly off would creep a little with every start. Opening
        // and closing once without touching anything shows that it doesn't.
        QCOMPARE(ini.readInteger("Positions", "EditPanel", -1), editPanel);
    }

    void theGripsFoldTheRightPanes()
    {
        DesignerTestBed bed;
        QString iniName;
        int editorWidth = 0;
        int tabsHeight = 0;
        {
            TMainDesignerForm form;
            showAndSettle(form);
            iniName = form.SettingsFileName();
            auto *editSplitter = form.findChild<QSplitter *>("EditSplitter");
            auto *infoSplitter = form.findChild<QSplitter *>("InfoSplitter");
            // Ties position 1 of each splitter to its pane, so that sizes().at(1) below is really
            // the editor's width and the tabs' height.
            QCOMPARE(editSplitter->widget(1), form.findChild<QWidget *>("EditPanel"));
            QCOMPARE(infoSplitter->widget(1), form.findChild<QWidget *>("InfoTabs"));
            const QList<int> edit = editSplitter->sizes();
            const QList<int> info = infoSplitter->sizes();
            editorWidth = edit.at(1);
            tabsHeight = info.at(1);
            // A pane that started at zero would make the folding checks pass without anything
            // being folded.
            QVERIFY(edit.at(0) > 0 && editorWidth > 0 && info.at(0) > 0 && tabsHeight > 0);

            // The right grip folds the editor; the tree takes its room.
            clickGrip(editSplitter);
            // sizes() leaves out the handle, so the sum stays the same: with a tree of 600 and an
            // editor of 300, folding gives 900 and 0. The next click must bring back exactly 600
            // and 300.
            QCOMPARE(editSplitter->sizes(), QList<int>({edit.at(0) + editorWidth, 0}));
            clickGrip(editSplitter);
            QCOMPARE(editSplitter->sizes(), edit);

            // The bottom grip folds the tabs; the tree and the editor stay.
            clickGrip(infoSplitter);
            QCOMPARE(infoSplitter->sizes(), QList<int>({info.at(0) + tabsHeight, 0}));
            QCOMPARE(editSplitter->sizes(), edit);
            clickGrip(infoSplitter);
            QCOMPARE(infoSplitter->sizes(), info);

            // Folded when the window closes, they keep the sizes they open at.
            clickGrip(editSplitter);
            clickGrip(infoSplitter);
            QVERIFY(form.close());
        }
        IniFile ini(iniName);
        // The size from before folding is stored, not the 0 shown at closing. With 0 in the file
        // the pane would have no size to open at next time.
        QCOMPARE(ini.readInteger("Positions", "EditPanel", -1), editorWidth);
        QCOMPARE(ini.readInteger("Positions", "InfoPanel", -1), tabsHeight);
    }

    void viewActionPropertiesTogglesTheEditorPanel()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        showAndSettle(form);
        QWidget *panel = form.findChild<QWidget *>("EditPanel");
        QVERIFY(panel->isVisible());
        // The command works both ways, so triggering it twice must end where it began. isVisible()
        // is meaningful here only because the window itself is shown.
        form.Command(DesignerCommandId::ViewActionProperties)->trigger();
        QVERIFY(!panel->isVisible());
        form.Command(DesignerCommandId::ViewActionProperties)->trigger();
        QVERIFY(panel->isVisible());
    }

    void goToActionSelectsAndRemembers()
    {
        DesignerTestBed bed;
        const QString file = bed.Fixture("orders.juxscript");
        TMainDesignerForm form;
        showAndSettle(form);
        openThroughTheDialog(bed, form, file);
        // The name is given in lower case and still finds "Start", so the lookup ignores case. The
        // jump list keeps the text as it was given, "start", and not the action's own spelling.
        form.GoToAction("start", true);
        QCOMPARE(form.SelectedAction(), form.FProject()->ActionByName("Start"));
        QCOMPARE(form.Jumps().Names(), QStringList({"start"}));
        QCOMPARE(form.findChild<QLabel *>("lblActionKind")->text(), QString("Test log"));
        // An unknown name must change nothing: the selection stays on Start and the jump list
        // keeps its single entry, although remembering was asked for.
        form.GoToAction("nowhere", true);
        QCOMPARE(form.SelectedAction(), form.FProject()->ActionByName("Start"));
        QCOMPARE(form.Jumps().Names().size(), 1);
    }
};

// Provides main() with an application object, which widgets need before the first one is created.
// The moc file is included below it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainDesignerForm)
#include "test_MainDesignerForm.moc"
