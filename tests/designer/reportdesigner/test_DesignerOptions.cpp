/*
 * Checks the grid options dialog of the report designer against the ini settings behind it, and
 * the separate step by which a designer takes those settings over. Each test sets up a
 * ReportDesignerTestBed before it touches settings, forms or designers. Tests then seed or read
 * the ini section directly, around a form they show themselves or a modal run. For a modal run the
 * answer has to be registered first, because the call that opens the dialog returns only after it
 * has closed.
 */
#include "core/files/IniUtils.h"
#include "designer/reportdesigner/DesignerGridSettings.h"
#include "designer/reportdesigner/ReportDesignerDialogs.h"
#include "designer/reportdesigner/TOptionsForm.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

QString Setting(const QString &key)
{
    return IniReadString(TqzForm::GetAppIni(), QStringLiteral("Settings"), key, QStringLiteral("<none>"));
}

void SetSetting(const QString &key, const QString &value)
{
    IniWriteString(TqzForm::GetAppIni(), QStringLiteral("Settings"), key, value);
}

// Answers the options dialog once it shows: the given check and steps, then
// OK or Cancel.
void AnswerOptions(bool snap, int gridX, int gridY, const char *button)
{
    // Captures by value because the handler runs after this function has returned. Only the
    // pointer of button is copied, so callers must pass text that lives on, as string literals do.
    WhenModalShows([=](QWidget *modal) {
        FindNamed<QCheckBox>(modal, "eSnapToGrid")->setChecked(snap);
        FindNamed<QSpinBox>(modal, "eGridX")->setValue(gridX);
        FindNamed<QSpinBox>(modal, "eGridY")->setValue(gridY);
        // The click comes last since it ends the dialog; values set after it would miss what OK
        // stores.
        FindNamed<QPushButton>(modal, button)->click();
    });
}

// A designer of an empty report and its window, shown.
struct DesignSession
{
    DesignSession()
    {
        designer.SetReport(&report);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->show();
    }

    // Members are destroyed in reverse order: the window first, then the designer it points to,
    // then the report the designer points to. Reordering these fields would break that.
    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake.
class TestDesignerOptions : public QObject
{
    Q_OBJECT

private slots:
    void theDialogShowsItsCaptionsAndControls()
    {
        ReportDesignerTestBed bed;
        TOptionsForm form;
        QCOMPARE(form.windowTitle(), QString("Designer options"));
        QCOMPARE(form.findChild<QGroupBox *>()->title(), QString("Grid options"));
        QCOMPARE(form.eSnapToGrid->text(), QString("Snap to grid"));
        QCOMPARE(form.findChild<QPushButton *>("btnOK")->text(), QString("OK"));
        QVERIFY(form.findChild<QPushButton *>("btnOK")->isDefault());
        QCOMPARE(form.findChild<QPushButton *>("btnCancel")->text(), QString("Cancel"));
        form.show();
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void showingReadsTheSettingsWithTheirDefaults()
    {
        ReportDesignerTestBed bed;
        {
            // Nothing is stored yet, so this form shows the defaults. A second form is built after
            // the settings change, because they are read on showing.
            TOptionsForm form;
            form.show();
            QVERIFY(!form.eSnapToGrid->isChecked());
            QCOMPARE(form.eGridX->value(), 8);
            QCOMPARE(form.eGridY->value(), 8);
        }
        SetSetting("SnapToGrid", "1");
        SetSetting("GridX", "4");
        SetSetting("GridY", "16");
        TOptionsForm form;
        form.show();
        QVERIFY(form.eSnapToGrid->isChecked());
        QCOMPARE(form.eGridX->value(), 4);
        QCOMPARE(form.eGridY->value(), 16);
    }

    // The fields take 2 to 20 from their arrows only.
    void theGridStepsGoFromTwoToTwenty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        // Stored steps outside the range move to its nearer end, not to the default 8: "1" shows
        // as 2 and "32" as 20.
        QTest::newRow("below") << "1" << 2;
        QTest::newRow("lowest") << "2" << 2;
        QTest::newRow("highest") << "20" << 20;
        QTest::newRow("above") << "32" << 20;
    }

    void theGridStepsGoFromTwoToTwenty()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        ReportDesignerTestBed bed;
        SetSetting("GridX", stored);
        TOptionsForm form;
        form.show();
        QCOMPARE(form.eGridX->value(), shown);
        QCOMPARE(form.eGridY->minimum(), 2);
        QCOMPARE(form.eGridY->maximum(), 20);
        QVERIFY(form.eGridX->findChild<QLineEdit *>()->isReadOnly());
        form.eGridY->setValue(20);
        // A step up at the maximum must stay at 20 and not wrap round to 2.
        form.eGridY->stepUp();
        QCOMPARE(form.eGridY->value(), 20);
    }

    void okWritesTheThreeSettings()
    {
        ReportDesignerTestBed bed;
        AnswerOptions(true, 12, 3, "btnOK");
        QVERIFY(TOptionsForm::Execute(nullptr));
        QCOMPARE(Setting("SnapToGrid"), QString("1"));
        QCOMPARE(Setting("GridX"), QString("12"));
        QCOMPARE(Setting("GridY"), QString("3"));

        // The second run starts from a stored "1", so it proves that an unticked box is written as
        // "0" over the old value.
        AnswerOptions(false, 12, 3, "btnOK");
        QVERIFY(TOptionsForm::Execute(nullptr));
        QCOMPARE(Setting("SnapToGrid"), QString("0"));
    }

    void cancelWritesNothing()
    {
        ReportDesignerTestBed bed;
        AnswerOptions(true, 12, 3, "btnCancel");
        QVERIFY(!TOptionsForm::Execute(nullptr));
        QCOMPARE(Setting("SnapToGrid"), QString("<none>"));
        QCOMPARE(Setting("GridX"), QString("<none>"));
        QCOMPARE(Setting("GridY"), QString("<none>"));
    }

    void gridOptionsOpensTheDialogAndTheDesignerTakesItsSettings()
    {
        ReportDesignerTestBed bed;
        DesignSession session;
        QVERIFY(session.form->acGrid->isEnabled());
        AnswerOptions(true, 12, 3, "btnOK");
        session.form->acGrid->trigger();
        QVERIFY(session.designer.SnapToGrid());
        QCOMPARE(session.designer.GridX(), TqzrGridValues(12));
        QCOMPARE(session.designer.GridY(), TqzrGridValues(3));
    }

    void aCancelledDialogLeavesTheDesignerAsItWas()
    {
        ReportDesignerTestBed bed;
        // The stored 4, the dialog's 12 and the designer's 8 all differ, so a cancel that still
        // applied either set would show up in GridX.
        SetSetting("SnapToGrid", "1");
        SetSetting("GridX", "4");
        DesignSession session;
        AnswerOptions(true, 12, 3, "btnCancel");
        session.form->acGrid->trigger();
        QVERIFY(!session.designer.SnapToGrid());
        QCOMPARE(session.designer.GridX(), TqzrGridValues(8));
        QCOMPARE(session.designer.GridY(), TqzrGridValues(8));
    }

    // Only a confirmed dialog hands the settings to a designer.
    void aNewDesignerStartsWithEightByEightAndNoSnapping()
    {
        ReportDesignerTestBed bed;
        SetSetting("SnapToGrid", "1");
        SetSetting("GridX", "4");
        SetSetting("GridY", "16");
        DesignSession session;
        QVERIFY(!session.designer.SnapToGrid());
        QCOMPARE(session.designer.GridX(), TqzrGridValues(8));
        QCOMPARE(session.designer.GridY(), TqzrGridValues(8));
    }

    void theDesignerTakesStoredStepsFromOneToThirtyTwo_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("taken");
        // Unlike the dialog, the designer replaces a step outside 1 to 32 with 8 instead of moving
        // it to the nearer end: "33" gives 8, not 32. A stored "32" is taken whole here, though
        // the dialog would show 20.
        QTest::newRow("zero") << "0" << 8;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("thirty-two") << "32" << 32;
        QTest::newRow("thirty-three") << "33" << 8;
        QTest::newRow("beyond a byte") << "264" << 8;
        QTest::newRow("negative") << "-4" << 8;
        QTest::newRow("no number") << "wide" << 8;
    }

    void theDesignerTakesStoredStepsFromOneToThirtyTwo()
    {
        QFETCH(QString, stored);
        QFETCH(int, taken);
        ReportDesignerTestBed bed;
        SetSetting("GridX", stored);
        SetSetting("GridY", stored);
        TqzrReportDesigner designer;
        // Reads and applies the settings directly, with no dialog, window or report involved.
        DesignerGridSettings::Read(TqzForm::GetAppIni()).ApplyTo(designer);
        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(int(designer.GridX()), taken);
        QCOMPARE(int(designer.GridY()), taken);
    }
};

// Supplies main(). The moc include below it is needed because a Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestDesignerOptions)
#include "test_DesignerOptions.moc"
