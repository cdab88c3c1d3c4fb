/*
 * Checks the colour of single tokens in a CodeEditor set to report script highlighting. Each data
 * row gives a text, the line to look in, a token and its expected colour; the test finds the token
 * in that line, turns its place into a position in the whole text and compares the colour of every
 * character. No event loop runs between SetText and the checks, so the colours must be ready when
 * SetText returns.
 */
#include "core/gui/CodeEditor.h"

#include <QTest>

// The report script's colours in a code box: comments green, keywords navy,
// numbers blue, strings red, everything else the text colour.
class TestReportScriptHighlighting : public QObject
{
    Q_OBJECT

private slots:
    void eachTokenKindHasItsColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QColor>("colour");
        const QColor green(0x00, 0x80, 0x00), navy(0x00, 0x00, 0x80), blue(0x00, 0x00, 0xFF), red(0xFF, 0x00, 0x00),
            plain(0x00, 0x00, 0x00);
        QTest::newRow("keyword") << "begin" << 0 << "begin" << navy;
        QTest::newRow("keyword in capitals") << "x := A DIV 2;" << 0 << "DIV" << navy;
        QTest::newRow("keyword of the language only") << "x := nil;" << 0 << "nil" << navy;
        QTest::newRow("a type name is no keyword") << "s: string;" << 0 << "string" << plain;
        QTest::newRow("identifier") << "Total := 1;" << 0 << "Total" << plain;
        QTest::newRow("symbol") << "Total := 1;" << 0 << ":=" << plain;
        QTest::newRow("integer") << "x := 42;" << 0 << "42" << blue;
        QTest::newRow("hexadecimal") << "x := $FF;" << 0 << "$FF" << blue;
        QTest::newRow("float") << "x := 1.5e3;" << 0 << "1.5e3" << blue;
        // Only the 1 is compared; the two dots after it must not keep it from being coloured as a
        // number.
        QTest::newRow("range start") << "case x of 1..5: ;" << 0 << "1" << blue;
        // The doubled quote stands for a quote inside the string and must not end it, so all seven
        // characters are red.
        QTest::newRow("string") << "s := 'it''s';" << 0 << "'it''s'" << red;
        QTest::newRow("character codes") << "s := #13#10;" << 0 << "#13#10" << red;
        QTest::newRow("line comment") << "x := 1; // one" << 0 << "// one" << green;
        QTest::newRow("brace comment") << "{ note } x" << 0 << "{ note }" << green;
        QTest::newRow("paren comment") << "(* note *) x" << 0 << "(* note *)" << green;
        QTest::newRow("after a comment") << "{ note } begin" << 0 << "begin" << navy;
        // The row counts from 0 and the token is on the second line, so the comment state has to
        // carry over the line break.
        QTest::newRow("comment over lines") << "{ open\nstill inside }\nbegin" << 1 << "still" << green;
        QTest::newRow("after a comment over lines") << "{ open\nstill inside }\nbegin" << 2 << "begin" << navy;
        QTest::newRow("paren comment over lines") << "(* open\nend *) x" << 1 << "end" << green;
        QTest::newRow("keyword in a string") << "s := 'begin';" << 0 << "begin" << red;
    }

    void eachTokenKindHasItsColour()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, token);
        QFETCH(QColor, colour);
        CodeEditor editor;
        editor.SetHighlighting(CodeEditor::ReportScript);
        editor.SetText(text);
        int start = 0;
        // Each earlier line adds its length and one for its line break. For row 2 of "{
        // open\nstill inside }\nbegin" that is 6 + 1 + 14 + 1 = 22.
        for (int line = 0; line < row; ++line)
            start += int(editor.LineText(line).size()) + 1;
        // The first occurrence in the line is taken, so a row's token must not appear earlier in
        // that line with another meaning.
        const int column = int(editor.LineText(row).indexOf(token));
        // A token that is not found gives -1, which would shift the loop to the wrong characters.
        QVERIFY(column >= 0);
        for (int position = start + column; position < start + column + token.size(); ++position)
            QCOMPARE(editor.HighlightColorAt(position), colour);
    }
};

QTEST_MAIN(TestReportScriptHighlighting)
#include "test_ReportScriptHighlighting.moc"
