/*
 * Drives CodeEditor both as a program and as a user would, and checks that its text, caret, marks
 * and margin agree. Text goes in through SetText and is read back whole or by lines, while keys,
 * clicks and the menu request are sent as events to the inner scroll area or its viewport. Lines,
 * positions and mark numbers count from 0. The tests that measure rows size and show the editor
 * first, since the geometry depends on it.
 */
#include "core/gui/CodeEditor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

class TestCodeEditor : public QObject
{
    Q_OBJECT

private:
    // The editing surface inside the wrapper, where keys go.
    static QWidget *surface(CodeEditor &editor)
    {
        // The editor is found by its base class, so the tests don't depend on the concrete widget
        // inside. Other tests cast the result back to QAbstractScrollArea to reach the viewport,
        // which relies on this lookup.
        return editor.findChild<QAbstractScrollArea *>();
    }

private slots:
    void plainTextComesBackAsItWasSet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << QString("SELECT * FROM Orders");
        QTest::newRow("line breaks kept") << QString("a\r\nb\nc\r\n");
        QTest::newRow("beyond ASCII") << QString("Stanje \u010d\u0161\u017e \u20ac 10");
        QTest::newRow("quotes and tabs") << QString("x = '\"a\"';\tb");
    }

    void plainTextComesBackAsItWasSet()
    {
        QFETCH(QString, text);
        CodeEditor editor;
        editor.SetText(text);
        QCOMPARE(editor.Text(), text);
        // Switching the language on a filled editor must change neither the text nor its line
        // breaks, so the text is compared again after each switch.
        for (CodeEditor::Language language : {CodeEditor::Sql, CodeEditor::JavaScript, CodeEditor::Xml,
                                              CodeEditor::Json, CodeEditor::PlainText}) {
            editor.SetHighlighting(language);
            QCOMPARE(editor.Highlighting(), language);
            QCOMPARE(editor.Text(), text);
        }
    }

    void typingChangesTheTextUnlessReadOnly()
    {
        CodeEditor editor;
        editor.SetHighlighting(CodeEditor::Sql);
        editor.show();
        QSignalSpy changes(&editor, &CodeEditor::textChanged);
        QTest::keyClicks(surface(editor), "ab");
        QCOMPARE(editor.Text(), QString("ab"));
        // Two keys give at least two signals. The check is a lower bound because one key may be
        // reported more than once.
        QVERIFY(changes.size() >= 2);

        editor.SetReadOnly(true);
        QVERIFY(editor.ReadOnly());
        QTest::keyClicks(surface(editor), "cd");
        QCOMPARE(editor.Text(), QString("ab"));
        // Read-only stops the keyboard alone; SetText must still replace the text, or a program
        // could not fill a read-only box.
        editor.SetText("set by the program");
        QCOMPARE(editor.Text(), QString("set by the program"));
    }

    void lineNumbersAndFontStayAcrossHighlighting()
    {
        CodeEditor editor;
        QFont font("Monospace", 13);
        editor.SetEditorFont(font);
        editor.SetLineNumbers(true);
        editor.SetHighlighting(CodeEditor::JavaScript);
        editor.SetText("1\n2\n3");
        QVERIFY(editor.LineNumbers());
        QCOMPARE(editor.EditorFont(), font);
        editor.SetLineNumbers(false);
        QVERIFY(!editor.LineNumbers());
    }

    void linesAreTheTextSplitAtItsLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // An empty text has no lines at all, not one empty line, so the LineText loop below does
        // not run for this row.
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one line") << QString("begin") << QStringList{"begin"};
        QTest::newRow("unix breaks") << QString("a\nb") << QStringList{"a", "b"};
        // A break at the very end opens one more, empty line: "a\r\nb\r\n" gives "a", "b" and "".
        // The \r belongs to the break and must not stay at the end of "a".
        QTest::newRow("windows breaks") << QString("a\r\nb\r\n") << QStringList{"a", "b", ""};
        QTest::newRow("empty lines kept") << QString("\n\nc") << QStringList{"", "", "c"};
    }

    void linesAreTheTextSplitAtItsLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        CodeEditor editor;
        editor.SetText(text);
        QCOMPARE(editor.Lines(), lines);
        for (int line = 0; line < lines.size(); ++line)
            QCOMPARE(editor.LineText(line), lines.at(line));
    }

    void theCaretAndTheViewGoByLines()
    {
        CodeEditor editor;
        editor.resize(300, 200);
        editor.show();
        QStringList lines;
        for (int line = 0; line < 100; ++line)
            lines.append(QStringLiteral("line %1").arg(line));
        editor.SetText(lines.join(u'\n'));
        QCOMPARE(editor.LineCount(), 100);

        editor.SetCaretLine(3);
        QCOMPARE(editor.CaretLine(), 3);
        QCOMPARE(editor.CaretPosition(), 3 * 7);
        const QRect row3 = editor.CaretRect();
        editor.SetCaretLine(4);
        QCOMPARE(editor.CaretRect().left(), row3.left());
        // QRect::bottom() is the last row of pixels inside the rectangle, so rows that touch
        // without a gap differ by 1 here.
        QCOMPARE(editor.CaretRect().top(), row3.bottom() + 1);
        QVERIFY(editor.rect().contains(editor.CaretRect()));

        const int rows = editor.LinesInView();
        QVERIFY(rows > 1 && rows < 100);
        editor.SetFirstVisibleLine(40);
        QCOMPARE(editor.FirstVisibleLine(), 40);
        editor.EnsureLineVisible(90);
        QVERIFY(editor.FirstVisibleLine() <= 90 && 90 < editor.FirstVisibleLine() + rows);
        editor.SetFirstVisibleLine(-5);
        QCOMPARE(editor.FirstVisibleLine(), 0);

        editor.SetCaretPosition(7 + 2);
        QCOMPARE(editor.CaretLine(), 1);
        QCOMPARE(editor.CaretPosition(), 9);
        editor.SetTabWidth(2);
        QCOMPARE(editor.TabWidth(), 2);
    }

    void lineMarksShowOnTheirLinesUntilCleared()
    {
        CodeEditor editor;
        editor.SetText("first\nsecond\nthird");
        QPixmap dot(8, 8);
        dot.fill(Qt::red);
        const int glyph = editor.DefineLineMark(dot);
        // A null pixmap makes a mark of colours alone. Marks are numbered in the order they are
        // defined, and this number is what AddLineMark takes.
        const int colours = editor.DefineLineMark(QPixmap(), Qt::red, Qt::white);
        const int both = editor.DefineLineMark(dot, Qt::blue, Qt::white);
        QCOMPARE((QList<int>{glyph, colours, both}), (QList<int>{0, 1, 2}));

        editor.AddLineMark(0, glyph);
        editor.AddLineMark(1, colours);
        editor.AddLineMark(1, glyph);
        editor.AddLineMark(2, both);
        editor.AddLineMark(7, both); // no such line
        editor.AddLineMark(0, 9); // no such mark
        QCOMPARE(editor.LineMarks(0), QList<int>{glyph});
        QCOMPARE(editor.LineMarks(1), (QList<int>{glyph, colours}));
        QCOMPARE(editor.LineMarks(2), QList<int>{both});
        QCOMPARE(editor.LineMarks(7), QList<int>());
        // Colouring a line leaves its text as it was.
        QCOMPARE(editor.Text(), QString("first\nsecond\nthird"));

        editor.ClearLineMarks();
        for (int line = 0; line < 3; ++line)
            QCOMPARE(editor.LineMarks(line), QList<int>());
    }

    void theBoxShowsTheMenuItIsGiven()
    {
        CodeEditor editor;
        editor.resize(300, 200);
        editor.show();
        QMenu menu;
        menu.addAction("Insert...");
        editor.SetContextMenu(&menu);
        QWidget *viewport = static_cast<QAbstractScrollArea *>(surface(editor))->viewport();
        // The event needs the same point twice, in the viewport's coordinates and in those of the
        // screen, where a menu is placed.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(40, 20), viewport->mapToGlobal(QPoint(40, 20)));
        QApplication::sendEvent(viewport, &request);
        // sendEvent returns only after the event is handled, so the menu has to be open by now
        // without blocking. A menu run with exec would hold the test up until someone closed it.
        QVERIFY(menu.isVisible());
        menu.hide();
    }

    void aClickInTheMarkMarginTellsTheLine()
    {
        CodeEditor editor;
        editor.SetMarkMarginWidth(20);
        QCOMPARE(editor.MarkMarginWidth(), 20);
        editor.SetText("a\nb\nc\nd");
        editor.resize(300, 200);
        editor.show();
        QSignalSpy clicks(&editor, &CodeEditor::MarginClicked);
        editor.SetCaretLine(2);
        const QRect row2 = editor.CaretRect();
        editor.SetCaretLine(0);
        QWidget *viewport = static_cast<QAbstractScrollArea *>(surface(editor))->viewport();
        // CaretRect is in the editor's coordinates while the click goes to the viewport, hence
        // mapFrom. 10 pixels left of the text lies inside the 20 pixel margin.
        const QPoint inMargin = viewport->mapFrom(&editor, QPoint(row2.left() - 10, row2.center().y()));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, inMargin);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        // A click in the text is no margin click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&editor, row2.center() + QPoint(5, 0)));
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(TestCodeEditor)
#include "test_CodeEditor.moc"
