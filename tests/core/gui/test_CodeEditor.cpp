#include "core/gui/CodeEditor.h"

#include <QAbstractScrollArea>
#include <QSignalSpy>
#include <QTest>

class TestCodeEditor : public QObject
{
    Q_OBJECT

private:
    // The editing surface inside the wrapper, where keys go.
    static QWidget *surface(CodeEditor &editor)
    {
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
        QVERIFY(changes.size() >= 2);

        editor.SetReadOnly(true);
        QVERIFY(editor.ReadOnly());
        QTest::keyClicks(surface(editor), "cd");
        QCOMPARE(editor.Text(), QString("ab"));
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
};

QTEST_MAIN(TestCodeEditor)
#include "test_CodeEditor.moc"
