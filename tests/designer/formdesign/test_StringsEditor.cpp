/*
 * Drives the string list editor from outside, both through TStringsProperty, whose Edit shows the
 * form modally, and on forms built directly. The modal tests queue a step before calling Edit, and
 * that step fills in the form and presses a button. The other tests trigger the form's actions and
 * look at the text, the check marks and the open popup, which is reached through the global
 * DropDownActive and ActiveDropDownForm. Because that popup state is shared between tests, each
 * one closes what it opened. The macro has to stand before the QtTest include; it sends simulated
 * mouse events through the window system interface instead of straight to the widget.
 */
#define QTEST_QPA_MOUSE_HANDLING

#include "FormDesignTestSupport.h"

#include "designer/formdesign/TDropDownForm3.h"
#include "designer/formdesign/TStringsEditorForm.h"
#include "designer/formdesign/TStringsProperty.h"
#include "designer/formdesign/TqzDropDownButton.h"

#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Stores the list exactly as written, so a test can tell a trailing empty line from none.
class Memo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)

public:
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines) { m_lines = lines; }

private:
    QStringList m_lines;
};

// Runs Step on the string editor once it is shown modally.
void whenEditorOpens(std::function<void(TStringsEditorForm *)> step)
{
    // Call this before Edit: the zero timer fires only once an event loop runs, and here that is
    // the form's modal loop. The step is copied into the timer's lambda, so it outlives this
    // function, but whatever it captured by reference must still exist when it runs. The step also
    // has to close the form, or Edit does not return.
    QTimer::singleShot(0, [step] {
        auto *editor = qobject_cast<TStringsEditorForm *>(QApplication::activeModalWidget());
        if (!editor) {
            QFAIL("no string editor open");
            return;
        }
        step(editor);
    });
}

void freeClosedPopups()
{
    // Objects passed to deleteLater normally wait for the event loop. Sending the deferred deletes
    // by hand removes them before the next test starts; pointers to a popup's buttons or list must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class StringsEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void propertyEditorDescribesAStringList()
    {
        Memo memo;
        TStringsProperty editor(nullptr, 1);
        editor.SetPropEntry(0, &memo, memo.metaObject()->property(memo.metaObject()->indexOfProperty("Lines")));
        QCOMPARE(editor.GetValue(), QStringLiteral("(TStrings)"));
        QCOMPARE(editor.GetAttributes(), paDialog | paMultiSelect | paReadOnly);
        QCOMPARE(editor.GetName(), QStringLiteral("Lines"));
    }

    void cancelLeavesThePropertyUnchanged()
    {
        Memo memo;
        memo.setLines({QStringLiteral("first"), QStringLiteral("second")});
        RecordingDesigner designer;
        TStringsProperty editor(&designer, 1);
        editor.SetPropEntry(0, &memo, memo.metaObject()->property(memo.metaObject()->indexOfProperty("Lines")));
        QStringList shown;
        // Starts as true so that the check below fails if the step never ran.
        bool toolBarShown = true;
        whenEditorOpens([&](TStringsEditorForm *form) {
            shown = form->Lines();
            toolBarShown = form->ToolBar1->isVisible();
            // The text has to differ from the property before Cancel, otherwise a wrongly applied
            // edit would go unnoticed.
            form->RichEdit1->setPlainText(QStringLiteral("changed"));
            form->btnCancel->click();
        });
        editor.Edit();
        QCOMPARE(shown, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(!toolBarShown);
        QCOMPARE(memo.lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(designer.modified, 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void okAppliesTheLinesToEveryObjectAndReportsModified()
    {
        Memo first;
        Memo second;
        first.setLines({QStringLiteral("old")});
        RecordingDesigner designer;
        TStringsProperty editor(&designer, 2);
        // Both objects are of class Memo, so one QMetaProperty serves both entries.
        const QMetaProperty lines = first.metaObject()->property(first.metaObject()->indexOfProperty("Lines"));
        editor.SetPropEntry(0, &first, lines);
        editor.SetPropEntry(1, &second, lines);
        whenEditorOpens([](TStringsEditorForm *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Edit strings"));
            form->RichEdit1->setPlainText(QStringLiteral("one\ntwo\n"));
            form->bntOK->click();
        });
        editor.Edit();
        // The final line break opens a third, empty line, so "one\ntwo\n" becomes three entries,
        // the last one empty.
        const QStringList expected{QStringLiteral("one"), QStringLiteral("two"), QString()};
        QCOMPARE(first.lines(), expected);
        QCOMPARE(second.lines(), expected);
        // Two objects changed, yet the designer hears of it once per OK.
        QCOMPARE(designer.modified, 1);
    }

    // An empty list must not come back as a list with one empty string, although a text document
    // holds one block even when empty. A trailing empty string must survive as well, and so must a
    // leading tab.
    void linesRoundTrip_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList{QStringLiteral("a")};
        QTest::newRow("empty last line") << QStringList{QStringLiteral("a"), QString()};
        QTest::newRow("blank middle") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("\tb")};
    }
    void linesRoundTrip()
    {
        QFETCH(QStringList, lines);
        TStringsEditorForm form;
        form.SetLines(lines);
        QCOMPARE(form.Lines(), lines);
    }

    void stylesAndAlignmentApplyToTheSelectionAndFollowIt()
    {
        TStringsEditorForm form;
        form.show();
        form.SetLines({QStringLiteral("bold"), QStringLiteral("plain")});
        // A new cursor stands at position 0, so moving to the end of the word selects the four
        // letters of "bold" and leaves the second line alone.
        QTextCursor cursor(form.RichEdit1->document());
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        form.RichEdit1->setTextCursor(cursor);
        form.actBold->trigger();
        form.actAlignRight->trigger();
        // Alignment belongs to the whole block, not to the selected letters. The mask drops other
        // alignment flags that may be set beside AlignRight.
        QCOMPARE(form.RichEdit1->document()->firstBlock().blockFormat().alignment() & Qt::AlignRight,
                 Qt::AlignRight);

        // Into the second line: nothing is checked but left alignment.
        form.RichEdit1->moveCursor(QTextCursor::End);
        QVERIFY(!form.actBold->isChecked());
        QVERIFY(form.actAlignLeft->isChecked());
        // Back into the bold word.
        QTextCursor back(form.RichEdit1->document());
        // Position 2 lies inside the word, between "bo" and "ld", so the format at the cursor is
        // clearly the bold one.
        back.setPosition(2);
        form.RichEdit1->setTextCursor(back);
        QVERIFY(form.actBold->isChecked());
        QVERIFY(form.actAlignRight->isChecked());
        QVERIFY(!form.actAlignLeft->isChecked());
    }

    // Triggering toggles: the first trigger puts the paragraph into a disc list, the second takes
    // it out again, and currentList is null for a paragraph outside any list.
    void bulletsFollowTheCheckMark()
    {
        TStringsEditorForm form;
        form.show();
        form.SetLines({QStringLiteral("item")});
        form.actBullets->trigger();
        QVERIFY(form.RichEdit1->textCursor().currentList());
        QCOMPARE(form.RichEdit1->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
        form.actBullets->trigger();
        QVERIFY(!form.RichEdit1->textCursor().currentList());
        QVERIFY(!form.actBullets->isChecked());
    }

    void theColourGridColoursTheSelection()
    {
        TStringsEditorForm form;
        form.show();
        // The simulated click travels through the window system interface, so the window has to be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetLines({QStringLiteral("text")});
        form.RichEdit1->selectAll();
        form.actFontColor->trigger();
        QVERIFY(DropDownActive());
        // These pointers are used again for the click further down, which relies on the second
        // trigger leaving this popup in place.
        const auto buttons = ActiveDropDownForm()->findChildren<TqzDropDownButton *>();
        QCOMPARE(buttons.size(), 16);
        // The grid's order is part of what is checked: index 4 is pure red and index 15 is purple,
        // 80 00 80 in hex.
        QCOMPARE(buttons.at(4)->Color(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(buttons.at(4)->size(), QSize(20, 20));
        QCOMPARE(buttons.at(15)->Color(), QColor(0x80, 0x00, 0x80));
        // A second popup does not open while one is.
        form.actFontColor->trigger();
        QCOMPARE(ActiveDropDownForm()->findChildren<TqzDropDownButton *>().size(), 16);

        QTest::mouseClick(buttons.at(4), Qt::LeftButton);
        QVERIFY(!DropDownActive());
        // One click has three effects to check: the form remembers the colour, the selected text
        // takes it, and the action's icon is redrawn with it.
        QCOMPARE(form.SelectedColor(), QColor(Qt::red));
        QCOMPARE(form.RichEdit1->currentCharFormat().foreground().color(), QColor(Qt::red));
        const QImage image = form.actFontColor->icon().pixmap(16, 16).toImage();
        // Row 14 of 16 is near the lower edge of the icon, where the chosen colour shows.
        QCOMPARE(image.pixelColor(5, 14), QColor(Qt::red));
        freeClosedPopups();
    }

    void popupsWorkOverTheModalEditor()
    {
        TStringsEditorForm form;
        // Modality has to be set before show, since Qt does not apply a change to a window that is
        // already visible. An application-modal window keeps input from the windows it blocks, so
        // the click on the grid gets through only if the popup is not one of them.
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetLines({QStringLiteral("text")});
        form.RichEdit1->selectAll();
        form.actFontColor->trigger();
        const auto buttons = ActiveDropDownForm()->findChildren<TqzDropDownButton *>();
        QTest::mouseClick(buttons.at(12), Qt::LeftButton);
        QVERIFY(!DropDownActive());
        QCOMPARE(form.SelectedColor(), QColor(Qt::blue));
        freeClosedPopups();
    }

    void aClickOnAFontSizeAppliesIt()
    {
        TStringsEditorForm form;
        form.resize(600, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetLines({QStringLiteral("text")});
        form.RichEdit1->selectAll();
        form.actFontSize->trigger();
        QListWidget *list = form.FontList();
        QVERIFY(list);
        // Type 1 is the size list; the font name list further down reports 0.
        QCOMPARE(form.DropDownType(), 1);
        QStringList sizes;
        for (int i = 0; i < list->count(); ++i)
            sizes.append(list->item(i)->text());
        QCOMPARE(sizes, (QStringList{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                                     QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                     QStringLiteral("16"), QStringLiteral("20"), QStringLiteral("24"),
                                     QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")}));
        // Integer division, so the expected width is rounded down to whole pixels.
        QCOMPARE(ActiveDropDownForm()->width(), form.RichEdit1->width() / 6);
        // Counting from 0, row 5 of 8, 9, 10, 11, 12, 14 is 14, the size expected after the click.
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself.
        const QRect row = list->visualItemRect(list->item(5));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!DropDownActive());
        QCOMPARE(form.RichEdit1->currentCharFormat().fontPointSize(), 14.0);
        freeClosedPopups();
    }

    void fontSizeKeysMoveAndEnterApplies()
    {
        TStringsEditorForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetLines({QStringLiteral("text")});
        form.RichEdit1->selectAll();
        form.actFontSize->trigger();
        QListWidget *list = form.FontList();
        // Keys go to the form's window, not to the list, so the form has to pass them on while the
        // popup is open.
        QTest::keyClick(form.windowHandle(), Qt::Key_Down);
        QTest::keyClick(form.windowHandle(), Qt::Key_Down);
        QTest::keyClick(form.windowHandle(), Qt::Key_Up);
        QTest::keyClick(form.windowHandle(), Qt::Key_Down);
        // Down, Down, Up, Down ends on row 1, so the first Down lands on row 0: 0, 1, 0, 1.
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(form.windowHandle(), Qt::Key_PageDown);
        QTest::keyClick(form.windowHandle(), Qt::Key_PageDown);
        QTest::keyClick(form.windowHandle(), Qt::Key_PageDown);
        // How far a page reaches depends on the visible rows; three pages are enough to reach the
        // last of the 12 rows, index 11, and going further stops there. For the same reason the
        // check after Page Up asks only for a smaller row.
        QCOMPARE(list->currentRow(), 11);
        QTest::keyClick(form.windowHandle(), Qt::Key_PageUp);
        QVERIFY(list->currentRow() < 11);
        QTest::keyClick(form.windowHandle(), Qt::Key_Home);
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(form.windowHandle(), Qt::Key_Down);
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        QVERIFY(!DropDownActive());
        // Home and one Down lead to row 1, which holds size 9.
        QCOMPARE(form.RichEdit1->currentCharFormat().fontPointSize(), 9.0);
        // The editor's text did not take the keys.
        QCOMPARE(form.Lines(), QStringList{QStringLiteral("text")});
        freeClosedPopups();
    }

    void theFontNameListIsSortedAndHalfTheEditorWide()
    {
        TStringsEditorForm form;
        form.resize(600, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.actFontName->trigger();
        QListWidget *list = form.FontList();
        QCOMPARE(form.DropDownType(), 0);
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        QStringList sorted = names;
        // Installed fonts differ between machines, so the names are compared with a sorted copy of
        // themselves and not with a fixed list. The sort must ignore case, as the form's own order
        // does.
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        QCOMPARE(ActiveDropDownForm()->width(), form.RichEdit1->width() / 2);
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        QVERIFY(!DropDownActive());
        freeClosedPopups();
    }

    void anEditorClosesItsOpenPopupWhenFreed()
    {
        // Held by pointer so that the form can be destroyed in the middle of the test, while its
        // popup is still open. A popup left behind would keep DropDownActive true for the tests
        // that follow.
        auto form = std::make_unique<TStringsEditorForm>();
        form->show();
        form->actFontColor->trigger();
        QVERIFY(DropDownActive());
        form.reset();
        QVERIFY(!DropDownActive());
        freeClosedPopups();
    }

    void toolbarButtonsCarryTheirNamesAndHints()
    {
        TStringsEditorForm form;
        const QList<QPair<QString, QString>> buttons{
            {QStringLiteral("btnFontName"), QStringLiteral("Font name")},
            {QStringLiteral("btnFontSize"), QStringLiteral("Font size")},
            {QStringLiteral("btnBold"), QStringLiteral("Bold")},
            {QStringLiteral("btnItalic"), QStringLiteral("Italic")},
            {QStringLiteral("btnUndeline"), QStringLiteral("Underline")},
            {QStringLiteral("btnLeft"), QStringLiteral("Align left")},
            {QStringLiteral("btnCenter"), QStringLiteral("Center")},
            {QStringLiteral("btnRight"), QStringLiteral("Align right")},
            {QStringLiteral("btnBullets"), QStringLiteral("Bullets")},
            {QStringLiteral("btnColor"), QStringLiteral("Font color")}};
        for (const auto &[name, hint] : buttons) {
            QWidget *button = form.ToolBar1->findChild<QWidget *>(name);
            // Names the missing button in the failure message, since the loop would otherwise not
            // show which one it was.
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->toolTip(), hint);
        }
        // The numbers stored in the actions do not follow the button order: left is 0, right is 1
        // and center is 2.
        QCOMPARE(form.actAlignLeft->data().toInt(), 0);
        QCOMPARE(form.actAlignRight->data().toInt(), 1);
        QCOMPARE(form.actCenter->data().toInt(), 2);
        QCOMPARE(form.RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
        // Tab has to type a tab character into the text instead of moving to the next control.
        QVERIFY(!form.RichEdit1->tabChangesFocus());
    }
};

QTEST_MAIN(StringsEditorTest)
#include "test_StringsEditor.moc"
