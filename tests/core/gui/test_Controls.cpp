/*
 * Checks the Tqz widgets for what they add to plain Qt controls: size hints, copying of captions,
 * a splitter that closes with a click, Enter as a way to the next control, state kept in an ini
 * file, and painting measures. Each test builds its own widgets, acts on them through calls or
 * simulated input and compares the state they report. The label menu is the exception, since it is
 * one shared object that works on the label it was last opened for.
 */
#include "core/files/IniFile.h"
#include "core/gui/TqzCheckBox.h"
#include "core/gui/TqzLabel.h"
#include "core/gui/TqzLabelMenu.h"
#include "core/gui/TqzPanel.h"
#include "core/gui/TqzProgressBar.h"
#include "core/gui/TqzRadioGroup.h"
#include "core/gui/TqzSplitter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void labelBordersWidenTheAutomaticSize()
    {
        TqzLabel plain("Caption");
        TqzLabel bordered("Caption");
        bordered.SetBorder(lbLeft | lbRight);
        // Two sides add 4 pixels, 2 for each, and the height stays because neither the top nor the
        // bottom has a border.
        QCOMPARE(bordered.sizeHint().width(), plain.sizeHint().width() + 4);
        QCOMPARE(bordered.sizeHint().height(), plain.sizeHint().height());
        bordered.SetBorderWidth(3);
        // The border width of 3 also counts on both sides and comes on top of the lines: 4 + 2 * 3
        // = 10 pixels wider than the plain label.
        QCOMPARE(bordered.sizeHint().width(), plain.sizeHint().width() + 4 + 6);
    }

    void labelMenuCopiesTheSelectionOrTheWholeCaption()
    {
        TqzLabel label("Order number 4711");
        label.SetCanSelectText(true);
        label.show();
        TqzLabelMenu &menu = TqzLabelMenu::Shared();
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(menu.actions().first()->text(), QString("Kopiraj"));
        // The menu must be opened for a label before its action can copy anything. Closing it
        // keeps that label, so the action can be triggered directly afterwards.
        menu.PopupFor(&label, QPoint(0, 0));
        menu.close();
        QCOMPARE(menu.Label(), &label);
        menu.actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("Order number 4711"));
        // "Order number " is 13 characters long, so the selection covers "4711". With a selection
        // the same action copies that part instead of the caption.
        label.setSelection(13, 4);
        QCOMPARE(label.SelectedText(), QString("4711"));
        menu.actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("4711"));
    }

    void labelClickFocusesItsBuddy()
    {
        QWidget form;
        auto *label = new TqzLabel("Name", &form);
        auto *edit = new QLineEdit(&form);
        label->setBuddy(edit);
        form.show();
        QTest::mouseClick(label, Qt::LeftButton);
        // QWidget::focusWidget() gives the child that last took the focus within the form, so the
        // check does not need the window to be active on the desktop.
        QCOMPARE(form.focusWidget(), edit);
    }

    void splitterGripClosesAndReopensAtTheFormerSize()
    {
        TqzSplitter splitter(Qt::Horizontal);
        auto *left = new QWidget;
        auto *right = new QWidget;
        splitter.addWidget(left);
        splitter.addWidget(right);
        splitter.resize(400, 200);
        splitter.show();
        splitter.setSizes({150, 244});
        // The sizes are read back because QSplitter fits the wished sizes to the room it has;
        // reopening must restore the real ones.
        const QList<int> before = splitter.sizes();
        auto *handle = static_cast<TqzSplitterHandle *>(splitter.handle(1));
        QCOMPARE(handle->cursor().shape(), Qt::ArrowCursor);

        // The grip's centre is in the handle's own coordinates, which is what mouseClick expects.
        // The first click closes the left pane to 0, the second brings back its former size.
        QTest::mouseClick(handle, Qt::LeftButton, {}, handle->GripRect().center());
        QVERIFY(splitter.Closed());
        QCOMPARE(splitter.sizes().first(), 0);

        QTest::mouseClick(handle, Qt::LeftButton, {}, handle->GripRect().center());
        QVERIFY(!splitter.Closed());
        QCOMPARE(splitter.sizes(), before);
    }

    void splitterClickOutsideTheGripDoesNotClose()
    {
        TqzSplitter splitter(Qt::Horizontal);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(400, 200);
        splitter.show();
        auto *handle = static_cast<TqzSplitterHandle *>(splitter.handle(1));
        // The point lies on the handle but near its top, away from the grip.
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(1, 2));
        QVERIFY(!splitter.Closed());
    }

    void enterMovesTheFocusOn()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *box = new TqzCheckBox("Active");
        auto *following = new QLineEdit;
        auto *target = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(following);
        layout->addWidget(target);
        form.show();

        box->setFocus();
        // Without a next control set, Enter follows the tab order, here the order in the layout.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), following);

        // A control that is set wins over the tab order, so following is skipped. Return and the
        // keypad's Enter must act alike.
        box->SetNextControl(target);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(form.focusWidget(), target);

        // The check box does not own its next control and must forget it when it is deleted, or a
        // later Enter would use a dangling pointer.
        delete target;
        QCOMPARE(box->NextControl(), nullptr);
    }

    void stateIsSavedToAndReadFromTheIni()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("Program.ini"));
        TqzCheckBox box;
        box.setObjectName("cbLogActions");
        box.setChecked(true);
        TqzRadioGroup group;
        group.setObjectName("rgMode");
        group.SetItems({"First", "Second", "Third"});
        group.SetItemIndex(2);
        box.SaveToIni(ini);
        group.SaveToIni(ini);
        // The object name is the key in the section, so a control needs its name before it is
        // saved or loaded. The defaults passed here differ from the saved values, so a missing key
        // makes the check fail.
        QCOMPARE(ini.readBool("MainSettings", "cbLogActions", false), true);
        QCOMPARE(ini.readInteger("MainSettings", "rgMode", -1), 2);

        TqzCheckBox reread;
        reread.setObjectName("cbLogActions");
        reread.LoadFromIni(ini);
        QVERIFY(reread.isChecked());
        TqzRadioGroup regroup;
        regroup.setObjectName("rgMode");
        // The items are not in the ini, only the index, so they must be set before index 2 can
        // select anything.
        regroup.SetItems({"First", "Second", "Third"});
        regroup.LoadFromIni(ini);
        QCOMPARE(regroup.ItemIndex(), 2);

        // A name the file does not know keeps the current state.
        TqzCheckBox unknown;
        unknown.setObjectName("cbOther");
        unknown.setChecked(true);
        unknown.LoadFromIni(ini);
        QVERIFY(unknown.isChecked());
    }

    void tabIndexSwitchesTabStops()
    {
        QWidget form;
        auto *group = new TqzRadioGroup(&form);
        group->SetItems({"a", "b"});
        // A tab index of -1 takes the group out of the tab order, and 0 puts it back. The buttons
        // have focus policies of their own and must follow, or Tab would still stop inside the
        // group.
        group->SetTabIndex(-1);
        QVERIFY(!(group->focusPolicy() & Qt::TabFocus));
        QVERIFY(!(group->Button(0)->focusPolicy() & Qt::TabFocus));
        group->SetTabIndex(0);
        QVERIFY(group->focusPolicy() & Qt::TabFocus);
        QVERIFY(group->Button(1)->focusPolicy() & Qt::TabFocus);
    }

    void progressBarPrintsItsPercentage_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 100 << 0 << "0%";
        QTest::newRow("third") << 3 << 1 << "33%";
        // The percentage is rounded, not cut off: 2 of 3 is 66.7 and prints as 67%, while 1 of 3
        // is 33.3 and prints as 33%.
        QTest::newRow("two thirds") << 3 << 2 << "67%";
        QTest::newRow("full") << 250 << 250 << "100%";
        // A maximum of 0 leaves nothing to divide by and must still print 0%.
        QTest::newRow("no maximum") << 0 << 0 << "0%";
    }

    void progressBarPrintsItsPercentage()
    {
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QString, text);
        TqzProgressBar bar;
        bar.setRange(0, maximum);
        bar.setValue(position);
        QCOMPARE(bar.text(), text);
    }

    void panelFrameInterior()
    {
        TqzPanel panel;
        panel.resize(100, 50);
        // A new panel has a frame 1 pixel wide, which takes 2 from the width and from the height.
        QCOMPARE(panel.FrameInterior(), QRect(1, 1, 98, 48));
        panel.SetBevelInner(bvLowered);
        panel.SetBorderWidth(2);
        // Each side now loses 4 pixels: 1 for the outer bevel, 2 for the border and 1 for the
        // inner bevel. That leaves 100 - 8 = 92 by 50 - 8 = 42.
        QCOMPARE(panel.FrameInterior(), QRect(4, 4, 92, 42));
        panel.SetCaption("Caption");
        panel.show();
        // grab() paints the panel into a pixmap, so this runs the painting with bevels and
        // caption; how it looks is not compared.
        QVERIFY(!panel.grab().isNull());
    }
};

QTEST_MAIN(TestControls)
#include "test_Controls.moc"
