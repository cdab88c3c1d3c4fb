/*
 * Runs the report designer window through its actions, menus, code editor and close question, and
 * checks what reaches the report, the designer, the settings and the recorded messages. A test
 * sets up a ReportDesignerTestBed before any window, and in nearly all cases a DesignSession,
 * which ties a report, a designer and a shown window together. Answers to questions and file
 * dialogs are queued on the bed before the action that asks, because the question comes up inside
 * that call. Saving runs either through host handlers set on the designer or through real report
 * files in the bed's folder.
 */
#include "core/files/IniUtils.h"
#include "core/support/Exception.h"
#include "designer/reportdesigner/ReportCodeEdit.h"
#include "designer/reportdesigner/ReportDesignerDialogs.h"
#include "designer/reportdesigner/ReportFile.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/ReportUnits.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// A designer of a report and its window, shown.
struct DesignSession
{
    // The report gets its page and script before the window is built, because the window shows the
    // report's content without a separate load call. Both defaults are empty, which is the new
    // report case.
    explicit DesignSession(const QStringList &page = {}, const QStringList &code = {})
    {
        report.SetPage(page);
        report.SetCode(code);
        designer.SetReport(&report);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->show();
    }

    // Saving through the host: Save as names the report, Save keeps the
    // report's layout and script as they are at that moment.
    void SaveThroughHost(const QString &name = QStringLiteral("host"))
    {
        // The name is captured by value, since the handler runs long after this call has returned.
        designer.OnSaveAs = [name](QObject *, QString &FileName) { FileName = name; };
        // Captures the session itself, so the session must stay where it is while the designer can
        // still save. The page and script are copied here because the design may differ from the
        // stored layout once the save is over.
        designer.OnSave = [this](QObject *, const QString &, bool &Saved) {
            ++saves;
            savedPage = report.Page();
            savedCode = report.Code();
            Saved = true;
        };
    }

    // Declaration order matters: members are destroyed in reverse, so the window goes before the
    // designer it points to, and the designer before its report.
    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
    int saves = 0;
    QStringList savedPage;
    QStringList savedCode;
};

// Keeps the order of the actions, so one comparison checks both which tools exist and how they are
// sorted.
QStringList Names(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        names.append(action->objectName());
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The preview handler and the installed dialogs outlive a single test, so a test that
// replaces them has to put them back.
class TestReportDesignForm : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyPageOpensAsANewReportWithOneA4Page()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        QVERIFY(session.form->IsNew());
        QVERIFY(!session.designer.IsModified());
        const QList<TqzrPage *> pages = session.designer.DesignForm()->findChildren<TqzrPage *>();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first()->objectName(), QString("qzrPage1"));
        QCOMPARE(pages.first()->PageSettings()->PageSize(), TqzPageSettings::psA4);
        // The argument counts tenths of a millimetre: A4 is 210 mm wide, hence 2100.
        QCOMPARE(pages.first()->Width(), MMToScreen(2100));
        QCOMPARE(session.form->DesignPage(), pages.first());
        auto *view = session.form->findChild<ReportPageView *>();
        QCOMPARE(view->size(), QSize(pages.first()->Width(), pages.first()->Height()));
        // Samples the middle of the width just below the top edge, which shows that the page is
        // really painted there and not merely sized.
        QCOMPARE(view->grab().toImage().pixelColor(view->width() / 2, 2), QColor(Qt::white));
        QCOMPARE(session.designer.DesignForm()->objectName(), QString("Form1"));
        QCOMPARE(session.report.DesignForm(), session.designer.DesignForm());
        QVERIFY(session.form->CodeEditor()->Text().isEmpty());
        QCOMPARE(session.form->ComponentBox()->itemText(0), QString("qzrPage1: TqzrPage"));
        // The page is shown but never a selection entry.
        QCOMPARE(session.designer.SelectedCount(), 0);

        // No answer is queued, because an unmodified design must close without asking. The default
        // page exists only in the design, so the report's own page has to be empty still.
        QVERIFY(session.form->close());
        QVERIFY(bed.notifier->Messages().isEmpty());
        QVERIFY(session.report.Page().isEmpty());
        QVERIFY(session.report.Code().isEmpty());
    }

    void thePaletteOffersTheControlClassesInRegistrationOrder()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        QStringList expected{"acSelect"};
        // A class name that occurs more than once counts at its first place only, so the palette
        // must not repeat it.
        for (const TqzrClass &reportClass : ReportClasses()) {
            if (reportClass.IsControl && !expected.contains(reportClass.Name))
                expected.append(reportClass.Name);
        }
        // Pins the first three names so that the test does not merely compare the registration
        // with itself. It also fixes the offset used below: index 0 is acSelect, so TqzrLabel is
        // at 3.
        QCOMPARE(expected.mid(1, 3), (QStringList{"TqzrBand", "TqzrFrame", "TqzrLabel"}));
        const QList<QAction *> tools = session.form->ToolBar()->actions();
        const int select = int(tools.indexOf(session.form->acSelect));
        // Compares everything from acSelect to the end of the toolbar, so an action added behind
        // the palette fails here too.
        QCOMPARE(Names(tools.mid(select)), expected);
        QAction *label = tools.at(select + 3);
        QCOMPARE(label->toolTip(), QString("qzrLabel"));
        QVERIFY(!label->icon().isNull());
        label->trigger();
        QCOMPARE(session.designer.CreateClass(), QString("TqzrLabel"));
        // Choosing the selection tool clears the pending class, which ends the placing of new
        // controls.
        session.form->acSelect->trigger();
        QVERIFY(session.designer.CreateClass().isEmpty());
    }

    void closingWithoutSavingPutsPageAndCodeBack()
    {
        ReportDesignerTestBed bed;
        const QStringList page = EventLayout(QString());
        const QStringList code{"begin", "end."};
        DesignSession session(page, code);
        QVERIFY(!session.form->IsNew());
        QCOMPARE(session.form->CodeEditor()->Text(), QString("begin\nend."));
        QVERIFY(!session.designer.IsModified());
        session.form->CodeEditor()->SetText(session.form->CodeEditor()->Text() + "\n// changed");
        QVERIFY(session.designer.IsModified());
        // Overwrites the report behind the window's back. Without this the final comparisons would
        // pass even if closing left the report alone; now they hold only if it writes the opening
        // page and script back.
        session.report.SetPage({"changed"});
        session.report.SetCode({"changed"});

        bed.notifier->QueueAnswer(mrNo);
        QVERIFY(session.form->close());
        QCOMPARE(bed.MessageTexts(), QStringList{"Report was changed. Save changes?"});
        QCOMPARE(bed.notifier->Messages().first().Buttons, mbbYesNoCancel);
        QCOMPARE(session.report.Page(), page);
        QCOMPARE(session.report.Code(), code);
    }

    void aSaveOutlivesTheClose()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        session.SaveThroughHost();
        session.form->CodeEditor()->SetText("begin\nend.");
        // The report is still new, so Save first needs a name from OnSaveAs and then calls OnSave.
        session.form->Save();
        QCOMPARE(session.saves, 1);
        QVERIFY(!session.form->IsNew());
        QVERIFY(!session.designer.IsModified());
        // After the save the close asks nothing, and what it leaves in the report is the saved
        // state, not the empty one from the start.
        QVERIFY(session.form->close());
        QCOMPARE(session.report.Code(), (QStringList{"begin", "end."}));
        QCOMPARE(session.report.Page(), session.savedPage);
        QVERIFY(session.savedPage.join(u'\n').contains("object qzrPage1: TqzrPage"));
    }

    void cancelInTheSaveQuestionKeepsTheWindowOpen()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        session.form->CodeEditor()->SetText("x");
        bed.notifier->QueueAnswer(mrCancel);
        // A refused close makes close() return false, and the window stays visible.
        QVERIFY(!session.form->close());
        QVERIFY(session.form->isVisible());
        // Yes with a save that is refused keeps it open too.
        session.designer.OnSaveAs = [](QObject *, QString &) {};
        // The handler leaves the file name empty, so nothing is saved and Yes must not lead to a
        // close that loses the change.
        bed.notifier->QueueAnswer(mrYes);
        QVERIFY(!session.form->close());
        QVERIFY(session.form->isVisible());
        bed.notifier->QueueAnswer(mrNo);
        QVERIFY(session.form->close());
    }

    void yesInTheSaveQuestionSavesBeforeClosing()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        session.SaveThroughHost();
        session.form->CodeEditor()->SetText("begin\nend.");
        bed.notifier->QueueAnswer(mrYes);
        // The save runs inside close(), so by the time it returns the new script must be in the
        // report and must not have been replaced by the opening one.
        QVERIFY(session.form->close());
        QCOMPARE(session.saves, 1);
        QCOMPARE(session.report.Code(), (QStringList{"begin", "end."}));
    }

    void missingEventProcedures_data()
    {
        // The answer column is for the first question, about Band1; the question about Label1 gets
        // No in each row that reaches it. An empty storedBandEvent means the stored layout has no
        // reference left on the band.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("storedBandEvent");
        QTest::newRow("yes removes the reference") << int(mrYes) << true << QString();
        QTest::newRow("no stores it but clears it in the design") << int(mrNo) << true << QString("Foo");
        QTest::newRow("cancel stops the save") << int(mrCancel) << false << QString();
    }

    // Both Band1 and Label1 refer to Foo, so a save that isn't cancelled asks twice, band first.
    // The stored layout and the live design are checked apart, because No treats them differently.
    void missingEventProcedures()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(QString, storedBandEvent);
        ReportDesignerTestBed bed;
        // A procedure of that name with a parameter list is no event procedure.
        DesignSession session(EventLayout("Foo"), {"procedure Foo(Sender: TObject);", "begin", "end;"});
        session.SaveThroughHost();
        bed.notifier->QueueAnswer(answer);
        // Meant for the label's question. In the cancel row it is never used, since the save stops
        // after the first question.
        bed.notifier->QueueAnswer(mrNo);
        try {
            // SaveAs is called directly and not through its action, so an EAbort that ends it must
            // be caught here for the checks below to run.
            session.form->SaveAs();
        } catch (const EAbort &) {
        }
        QCOMPARE(bed.MessageTexts().first(),
                 QString("The Foo method referenced by Band1.OnBeforePrint does not exist. Remove the reference?"));
        QCOMPARE(bed.notifier->Messages().first().Buttons, mbbYesNoCancel);
        QCOMPARE(session.saves, saved ? 1 : 0);
        auto *band = session.designer.DesignForm()->findChild<TqzrCustomBand *>("Band1");
        auto *label = session.designer.DesignForm()->findChild<TqzrLabel *>("Label1");
        if (!saved) {
            // Cancel leaves the design as it was: one question, the band's reference intact and
            // the report still new.
            QCOMPARE(bed.notifier->Messages().size(), 1);
            QCOMPARE(band->OnBeforePrint(), QString("Foo"));
            QVERIFY(session.form->IsNew());
            return;
        }
        QCOMPARE(bed.MessageTexts().at(1),
                 QString("The Foo method referenced by Label1.OnPrint does not exist. Remove the reference?"));
        const QString stored = session.savedPage.join(u'\n');
        // In the No row the stored text contains OnBeforePrint = 'Foo' while the band in the
        // design is already empty; in the Yes row both are without it.
        QCOMPARE(stored.contains("OnBeforePrint = 'Foo'"), !storedBandEvent.isEmpty());
        QVERIFY(stored.contains("OnPrint = 'Foo'")); // the label's No
        QVERIFY(band->OnBeforePrint().isEmpty());
        QVERIFY(label->OnPrint().isEmpty());
    }

    void declaredProceduresAskNothing()
    {
        ReportDesignerTestBed bed;
        // The reference is foo and the declaration Procedure Foo, so the match must ignore case.
        // The script declares it without parameters, which makes it an event procedure.
        DesignSession session(EventLayout("foo"), {"Procedure Foo;", "begin", "end;", "begin", "end."});
        session.SaveThroughHost();
        session.form->SaveAs();
        QVERIFY(bed.notifier->Messages().isEmpty());
        QCOMPARE(session.saves, 1);
        // The reference keeps its own spelling and isn't rewritten to that of the declaration.
        QCOMPARE(session.designer.DesignForm()->findChild<TqzrLabel *>("Label1")->OnPrint(), QString("foo"));
    }

    void saveAsWithoutANameDoesNothing()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        int saves = 0;
        session.designer.OnSaveAs = [](QObject *, QString &) {};
        session.designer.OnSave = [&](QObject *, const QString &, bool &Saved) {
            ++saves;
            Saved = true;
        };
        // Makes the design modified, so that the test can tell whether a declined save wrongly
        // clears the mark.
        session.form->CodeEditor()->SetText("x");
        session.form->acSaveAs->trigger();
        // Save on a new report asks for a name as well, so it has to stop in the same way as Save
        // as.
        session.form->acSave->trigger();
        QCOMPARE(saves, 0);
        QVERIFY(session.form->IsNew());
        QVERIFY(session.designer.IsModified());
        QVERIFY(session.report.Page().isEmpty());
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void saveAsAndOpenGoThroughTheReportFile()
    {
        ReportDesignerTestBed bed;
        QString fileName;
        {
            // Sets no host handlers, so saving goes through the file dialog and a report file. The
            // block ends this window before the settings it leaves behind are read.
            DesignSession session;
            session.form->CodeEditor()->SetText("begin\nend.");
            // The name is given without an extension; the file is written as first.rpt.
            bed.dialogs->NextAnswer = bed.FilePath("first");
            session.form->acSaveAs->trigger();
            fileName = bed.FilePath("first.rpt");
            QCOMPARE(session.form->FileName(), fileName);
            QVERIFY(!session.form->IsNew());
            QVERIFY(session.form->close());
        }
        QVERIFY(ReadText(fileName).contains("<CODE>\nbegin\nend.\n</CODE>"));
        const QString settings = ReportDesignerSettingsFile();
        QCOMPARE(IniReadString(settings, "RecentFiles", "File0", QString()), fileName);
        // The default of -1 tells a missing entry from a stored one, as a stored value has to be
        // zero or more.
        QVERIFY(IniReadInteger(settings, "FormPlacement", "CodeWindow", -1) >= 0);
        QVERIFY(IniReadInteger(settings, "FormPlacement", "ObjectInspector", -1) >= 0);
        QVERIFY(!IniReadString(settings, "FormPlacement", "TqzrDesignForm", QString()).isEmpty());

        DesignSession session;
        int loaded = 0;
        session.designer.OnLoaded = [&](QObject *) { ++loaded; };
        bed.dialogs->NextAnswer = fileName;
        session.form->acOpen->trigger();
        QCOMPARE(loaded, 1);
        QCOMPARE(session.form->windowTitle(), "Report designer - " + fileName);
        QCOMPARE(session.form->CodeEditor()->Text(), QString("begin\nend."));
        QVERIFY(!session.form->IsNew());
        QCOMPARE(session.form->StructureTree()->topLevelItem(0)->text(0), QString("qzrPage1"));
        // Recent files stand at the end of the File menu. Only the end of the text is compared, so
        // the entry may carry something in front of the path.
        QVERIFY(session.form->FileMenu()->actions().last()->text().endsWith(fileName));
    }

    void aRecentScriptFileFailsForWantOfAPage()
    {
        ReportDesignerTestBed bed;
        const QString script = bed.FilePath("orders.juxscript");
        WriteText(script, "object TJuxtornScript\nend\n");
        // The entry must be in the settings before the window is built, because the menu is
        // checked straight after construction.
        IniWriteString(ReportDesignerSettingsFile(), "RecentFiles", "File0", script);
        DesignSession session;
        QAction *recent = session.form->FileMenu()->actions().last();
        QVERIFY(recent->text().endsWith(script));
        recent->trigger();
        QCOMPARE(bed.MessageTexts(), QStringList{"Section PAGE doesn't exists"});
        // A failed load leaves the window with its new report.
        QVERIFY(session.form->IsNew());
    }

    void importTakesTheDesignWithoutTheFileName()
    {
        ReportDesignerTestBed bed;
        const QString file = bed.FilePath("import.rpt");
        TqzrReport source;
        source.SetPage(EventLayout(QString()));
        source.SetCode({"begin", "end."});
        WriteReportFile(file, source);
        DesignSession session;
        session.designer.SetOptions(doImportVisible | doExportVisible);
        // Changed options reach the actions through ApplyOptions; import and export are disabled
        // in a fresh window.
        session.form->ApplyOptions();
        bed.dialogs->NextAnswer = file;
        session.form->acImport->trigger();
        QVERIFY(session.form->FileName().isEmpty());
        // An imported design no longer counts as new, although it has no file name.
        QVERIFY(!session.form->IsNew());
        QVERIFY(session.designer.DesignForm()->findChild<TqzrLabel *>("Label1"));

        bed.dialogs->NextAnswer = bed.FilePath("export");
        session.form->acExport->trigger();
        TqzrReport exported;
        ReadReportFile(bed.FilePath("export.rpt"), exported);
        QCOMPARE(exported.Code(), (QStringList{"begin", "end."}));
        QVERIFY(exported.Page().join(u'\n').contains("object Label1: TqzrLabel"));
        // Exporting writes the file but does not make it the file of this design either.
        QVERIFY(session.form->FileName().isEmpty());
    }

    void optionsEnableImportAndExportAndSwapTheDisabledCommands()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        QVERIFY(!session.form->acImport->isEnabled());
        QVERIFY(!session.form->acExport->isEnabled());
        session.designer.SetOptions(doDisableSaveAs);
        session.form->ApplyOptions();
        QVERIFY(!session.form->acNew->isEnabled());
        QVERIFY(session.form->acSaveAs->isEnabled());
        // Options replace the earlier set instead of adding to it, so the command disabled before
        // is enabled again.
        session.designer.SetOptions(doDisableNew);
        session.form->ApplyOptions();
        QVERIFY(session.form->acNew->isEnabled());
        QVERIFY(!session.form->acSaveAs->isEnabled());
    }

    void previewNamesTheReportAfterTheFile()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        session.SaveThroughHost(QStringLiteral("orders.rpt"));
        session.form->acSave->trigger();
        QString previewedName;
        QString caption;
        bool newEnabled = true;
        // The handler runs while the preview is open, the only time the running caption and
        // disabled actions can be seen. QVERIFY in here leaves just the lambda, so the values are
        // copied out and compared afterwards.
        TqzrReport::InstallPreview([&](TqzrReport &Report, const QString &PrinterList) {
            QVERIFY(PrinterList.isEmpty());
            previewedName = Report.ReportName();
            caption = session.form->windowTitle();
            newEnabled = session.form->acNew->isEnabled();
        });
        session.form->acPreview->trigger();
        // The handler refers to local variables, so it must be removed before the test returns.
        TqzrReport::InstallPreview(nullptr);
        QVERIFY(bed.notifier->Messages().isEmpty());
        QCOMPARE(previewedName, QString("orders.rpt"));
        QCOMPARE(caption, QString("Report designer (running)"));
        QVERIFY(!newEnabled);
        QCOMPARE(session.form->windowTitle(), QString("Report designer"));
        QVERIFY(session.form->acNew->isEnabled());
        QVERIFY(session.form->acPreview->isEnabled());
    }

    void aFailingPreviewIsToldAndTheWindowRecovers()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        // A name set beforehand shows that a failed preview leaves the report name as it was.
        session.report.SetReportName("Kept");
        // Removes any handler, so the failure does not depend on which tests ran earlier.
        TqzrReport::InstallPreview(nullptr);
        session.form->acPreview->trigger();
        QCOMPARE(bed.MessageTexts(), QStringList{"The print preview is not available in this program."});
        QCOMPARE(session.report.ReportName(), QString("Kept"));
        QCOMPARE(session.form->windowTitle(), QString("Report designer"));
        QVERIFY(session.form->acOpen->isEnabled());
    }

    void theStructureTreeSelectsItsControl()
    {
        ReportDesignerTestBed bed;
        DesignSession session(EventLayout(QString()), {});
        QTreeWidget *tree = session.form->StructureTree();
        // The search must be recursive, because the label sits below its band. value(0) gives null
        // when nothing is found, so the next check fails cleanly instead of reading past an empty
        // list.
        QTreeWidgetItem *label = tree->findItems("Label1", Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(label);
        QCOMPARE(label->parent()->text(0), QString("Band1"));
        // Emits the signal by hand in place of a mouse click, which would need the item's position
        // on screen.
        emit tree->itemClicked(label, 0);
        QCOMPARE(session.designer.SelectedCount(), 1);
        QCOMPARE(session.designer.GetSelected(0)->objectName(), QString("Label1"));
    }

    void gridOptionsAndMemoryTablesAreDisabledWithoutTheirDialogs()
    {
        ReportDesignerTestBed bed;
        {
            DesignSession session;
            // The memory-table list and the options dialog are installed
            // from the start.
            QVERIFY(session.form->acGrid->isEnabled());
            QVERIFY(session.form->acMemDastasets->isEnabled());
        }
        // The installed dialogs are shared by the whole program, so both entries are kept here and
        // put back later.
        const auto memoryTables = InstalledReportDesignerDialogs().MemoryTables;
        const auto gridOptions = InstalledReportDesignerDialogs().GridOptions;
        InstalledReportDesignerDialogs().MemoryTables = nullptr;
        InstalledReportDesignerDialogs().GridOptions = nullptr;
        {
            DesignSession session;
            QVERIFY(!session.form->acGrid->isEnabled());
            QVERIFY(!session.form->acMemDastasets->isEnabled());
        }
        InstalledReportDesignerDialogs().MemoryTables = memoryTables;
        // Plays a dialog that was accepted: it writes the settings and returns true, after which
        // the designer must take them over. The two grid values differ, so mixing up the axes
        // would show.
        InstalledReportDesignerDialogs().GridOptions = [](QWidget *) {
            const QString settings = ReportDesignerSettingsFile();
            IniWriteInteger(settings, "Settings", "GridX", 4);
            IniWriteInteger(settings, "Settings", "GridY", 16);
            IniWriteBool(settings, "Settings", "SnapToGrid", true);
            return true;
        };
        DesignSession session;
        session.form->acGrid->trigger();
        // Put back before the comparisons, because a failing QCOMPARE leaves the test at once.
        InstalledReportDesignerDialogs().GridOptions = gridOptions;
        QCOMPARE(session.designer.GridX(), TqzrGridValues(4));
        QCOMPARE(session.designer.GridY(), TqzrGridValues(16));
        QVERIFY(session.designer.SnapToGrid());
    }

    void customMenusFollowTheEditMenu()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        QObject *sender = nullptr;
        // The menu must be registered before the window is built. DesignSession builds its window
        // in the constructor, so the parts are put together by hand here.
        designer.RegisterMenu("Check layout", [&](QObject *Sender) { sender = Sender; });
        TqzrDesignForm form(&designer);
        QAction *entry = form.EditMenu()->actions().last();
        QCOMPARE(entry->text(), QString("Check layout"));
        QVERIFY(form.EditMenu()->actions().at(form.EditMenu()->actions().size() - 2)->isSeparator());
        entry->trigger();
        // The handler receives the designer as its sender, not the action or the window.
        QCOMPARE(sender, &designer);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestReportDesignForm)
#include "test_ReportDesignForm.moc"
