/*
 * Tests the navigation of the wizard base class: where a click leads, which hooks run in what
 * order, and what caption, buttons and result follow. A derived wizard writes each hook into a
 * string list, and a data table pairs a series of clicks with the expected state. Page numbers in
 * hooks and table count from 1 and include disabled pages, while the step number in the caption
 * counts enabled pages only.
 */
#include "connections/frames/TWizardForm.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// A wizard of three pages that writes down every hook the base calls.
class RecordingWizard : public TWizardForm
{
public:
    // The base class brings the start page, so the two added here make three.
    explicit RecordingWizard(bool canGoNext)
        : m_canGoNext(canGoNext)
    {
        // The plain title is the stem of the caption: "Import" becomes "Import (step 1 of 3)".
        setWindowTitle("Import");
        for (const char *name : {"tabSecond", "tabThird"})
            AddPage(name);
    }

    QStringList Hooks;

protected:
    // Writes the arguments as the base passes them, with Forward as 1 or 0: a step from page 1 to
    // page 2 gives "Before(1,2,1)".
    void BeforePageChange(int FromPage, int ToPage, bool Forward) override
    {
        Hooks.append(QString("Before(%1,%2,%3)").arg(FromPage).arg(ToPage).arg(int(Forward)));
    }
    void AfterPageChange(int FromPage, int ToPage, bool Forward) override
    {
        Hooks.append(QString("After(%1,%2,%3)").arg(FromPage).arg(ToPage).arg(int(Forward)));
    }
    void InitPages() override { Hooks.append("Init"); }
    // The call is recorded and then passed on, because closing the dialog with its result is left
    // to the base; CancelWizard below works the same way.
    void Finish() override
    {
        Hooks.append("Finish");
        TWizardForm::Finish();
    }
    void CancelWizard() override
    {
        Hooks.append("Cancel");
        TWizardForm::CancelWizard();
    }
    // The same answer on each page, so false holds the wizard on its first one.
    bool CanGoNext() override { return m_canGoNext; }

private:
    bool m_canGoNext;
};

// What the dialog answered: still open, or its result.
QString Outcome(const QDialog &dialog)
{
    // Visibility has to be asked first: the result of a dialog that is still open is not Accepted
    // either and would read as cancelled.
    if (dialog.isVisible())
        return "open";
    return dialog.result() == QDialog::Accepted ? "accepted" : "cancelled";
}

} // namespace

class TestWizardForm : public QObject
{
    Q_OBJECT

private slots:
    void navigation_data()
    {
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<bool>("canGoNext");
        QTest::addColumn<QString>("clicks"); // N next, P previous, C cancel, X close the window
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("nextText");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("hooks");
        QTest::addColumn<QString>("outcome");

        const QList<bool> all{true, true, true};
        const QList<bool> secondOff{true, false, true};
        // Each row's hooks begin with these two. The first page is entered from page 0, which
        // means none, and has an After call without a Before.
        const QStringList shown{"Init", "After(0,1,1)"};
        QTest::newRow("shown") << all << true << "" << "Import (step 1 of 3)" << "&Next >" << false << 1 << shown
                               << "open";
        QTest::newRow("third of three") << all << true << "NN" << "Import (step 3 of 3)" << "&Finish" << true << 3
                                        << shown + QStringList{"Before(1,2,1)", "After(1,2,1)", "Before(2,3,1)",
                                                               "After(2,3,1)"}
                                        << "open";
        // The third Next changes no page, so Finish is added without a Before or After.
        QTest::newRow("finish on the last step") << all << true << "NNN" << "Import (step 3 of 3)" << "&Finish" << true
                                                 << 3
                                                 << shown + QStringList{"Before(1,2,1)", "After(1,2,1)",
                                                                        "Before(2,3,1)", "After(2,3,1)", "Finish"}
                                                 << "accepted";
        // The hooks go straight from 1 to 3. The page is number 3 but the second of two enabled
        // ones, so the caption says step 2 of 2 and the button reads Finish.
        QTest::newRow("disabled page skipped") << secondOff << true << "N" << "Import (step 2 of 2)" << "&Finish"
                                               << true << 3
                                               << shown + QStringList{"Before(1,3,1)", "After(1,3,1)"} << "open";
        QTest::newRow("back over the disabled page") << secondOff << true << "NP" << "Import (step 1 of 2)"
                                                     << "&Next >" << false << 1
                                                     << shown + QStringList{"Before(1,3,1)", "After(1,3,1)",
                                                                            "Before(3,1,0)", "After(3,1,0)"}
                                                     << "open";
        // Previous is disabled on the first step, so the click leaves no trace in the hooks.
        QTest::newRow("previous on the first step") << all << true << "P" << "Import (step 1 of 3)" << "&Next >"
                                                    << false << 1 << shown << "open";
        // CanGoNext is asked before BeforePageChange: neither of the two clicks gets as far as
        // that hook.
        QTest::newRow("CanGoNext False stays") << all << false << "NN" << "Import (step 1 of 3)" << "&Next >"
                                               << false << 1 << shown << "open";
        QTest::newRow("cancel") << all << true << "NC" << "Import (step 2 of 3)" << "&Next >" << true << 2
                                << shown + QStringList{"Before(1,2,1)", "After(1,2,1)", "Cancel"} << "cancelled";
        // Closing the window gives the same outcome as the Cancel button, but without the
        // CancelWizard hook.
        QTest::newRow("closing the window") << all << true << "X" << "Import (step 1 of 3)" << "&Next >" << false
                                            << 1 << shown << "cancelled";
    }

    void navigation()
    {
        QFETCH(QList<bool>, enabled);
        QFETCH(bool, canGoNext);
        QFETCH(QString, clicks);
        RecordingWizard wizard(canGoNext);
        // Done before show and the clicks, so that the whole run sees the same set of enabled
        // pages.
        for (int i = 0; i < enabled.size(); ++i)
            wizard.Pages()->widget(i)->setEnabled(enabled.at(i));
        wizard.show();
        for (QChar click : clicks) {
            if (click == u'N')
                QTest::mouseClick(wizard.findChild<QPushButton *>("btnNext"), Qt::LeftButton);
            else if (click == u'P')
                QTest::mouseClick(wizard.findChild<QPushButton *>("btnPrevious"), Qt::LeftButton);
            else if (click == u'C')
                QTest::mouseClick(wizard.findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
            else if (click == u'X')
                wizard.close();
        }
        QTEST(wizard.windowTitle(), "caption");
        QTEST(wizard.findChild<QPushButton *>("btnNext")->text(), "nextText");
        QTEST(wizard.findChild<QPushButton *>("btnPrevious")->isEnabled(), "previousEnabled");
        // The stack counts from 0, the table from 1.
        QTEST(wizard.Pages()->currentIndex() + 1, "page");
        QTEST(wizard.Hooks, "hooks");
        QTEST(Outcome(wizard), "outcome");
    }

    void controlsAndTexts()
    {
        // The dialog is not shown here, so controls, names and texts have to be there after
        // construction.
        RecordingWizard wizard(true);
        QCOMPARE(wizard.findChild<QPushButton *>("btnPrevious")->text(), QString("< &Previous"));
        QCOMPARE(wizard.findChild<QPushButton *>("btnCancel")->text(), QString("&Cancel"));
        QVERIFY(wizard.findChild<QLabel *>("lblInfo"));
        QCOMPARE(wizard.StartPage()->objectName(), QString("tabStartPage"));
        QCOMPARE(wizard.Pages()->objectName(), QString("Pages1"));
        wizard.SetInfo(" Step one");
        QCOMPARE(wizard.Info(), QString(" Step one"));
        // StepCount follows a page that is disabled later: 3 - 1 = 2.
        wizard.Pages()->widget(2)->setEnabled(false);
        QCOMPARE(wizard.StepCount(), 2);
    }
};

QTEST_MAIN(TestWizardForm)
#include "test_WizardForm.moc"
