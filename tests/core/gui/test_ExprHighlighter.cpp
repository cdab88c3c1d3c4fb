/*
 * Checks the tokens that TSynExprSyn finds in expressions and how CodeEditor behaves when it edits
 * them. The token tests go through describe, which turns a line's tokens into one string, so that
 * a row shows kinds, order and exact extent at once. The keyword test looks at the hash table
 * behind the lookup. The editor tests type into the inner scroll area or work on a selection and
 * read the text back.
 */
#include "core/gui/CodeEditor.h"
#include "core/gui/TSynExprSyn.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QTest>

using Token = TSynExprSyn::Token;


namespace {

// The kinds and texts of a line's tokens, as one readable string.
QString describe(const QString &line)
{
    QStringList parts;
    for (const Token &token : TSynExprSyn::Tokens(line)) {
        // Token.Kind is used as an index, so the names must stay in the order of the kinds'
        // values; a kind added to the highlighter needs its name here.
        static const char *names[] = {"ident", "key", "null", "space", "string", "unknown"};
        // The text is cut from the line by Pos and Length, so a wrong offset shows up as wrong
        // text in the comparison.
        parts.append(QString::fromLatin1(names[token.Kind]) + u':' + line.mid(token.Pos, token.Length));
    }
    return parts.join(u' ');
}

} // namespace

class TestExprHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tokens");
        QTest::newRow("upper-case keyword") << "IF" << "key:IF";
        QTest::newRow("mixed-case keyword") << "If" << "key:If";
        QTest::newRow("lower-case keyword") << "if" << "key:if";
        QTest::newRow("longer word is no keyword") << "IFX" << "ident:IFX";
        // There is no kind for numbers. A digit that does not continue a name becomes an unknown
        // token by itself, so "12" gives two tokens, while "x12" is one name.
        QTest::newRow("a number is unknown characters") << "12" << "unknown:1 unknown:2";
        QTest::newRow("letters then digits") << "x12" << "ident:x12";
        QTest::newRow("underscore starts a name") << "_a1" << "ident:_a1";
        QTest::newRow("open text runs to the end") << "'abc" << "string:'abc";
        QTest::newRow("AND is plain") << "AND" << "ident:AND";
        // Of the two blanks after "space:" the first is the token's text and the second is the one
        // that join puts between parts.
        QTest::newRow("OR is plain") << "a OR b" << "ident:a space:  ident:OR space:  ident:b";
        QTest::newRow("a call")
            << "IF(2>1;'more';'less')"
            << "key:IF unknown:( unknown:2 unknown:> unknown:1 unknown:; string:'more' "
               "unknown:; string:'less' unknown:)";
        QTest::newRow("blanks and tabs are one space") << "a \t b" << "ident:a space: \t  ident:b";
        QTest::newRow("operators and points")
            << "Loop1.Value div 2" << "ident:Loop1 unknown:. ident:Value space:  key:div space:  unknown:2";
        QTest::newRow("empty line") << "" << "";
    }

    void tokens()
    {
        QFETCH(QString, line);
        QFETCH(QString, tokens);
        QCOMPARE(describe(line), tokens);
    }

    // An open text ends with its line; the next line starts plain.
    void theNextLineStartsUncoloured()
    {
        QCOMPARE(describe("'abc"), QString("string:'abc"));
        QCOMPARE(describe("upper(x)"), QString("key:upper unknown:( ident:x unknown:)"));
        // Inside one text, a line break ends the open string too.
        const QList<Token> tokens = TSynExprSyn::Tokens("'abc\r\nnot");
        // 'abc takes positions 0 to 3, the break \r\n is one space token at 4 and 5, and "not"
        // starts at 6. It is read as a keyword, which proves that the string did not run on.
        QCOMPARE(tokens.size(), 3);
        QCOMPARE(tokens.at(0), (Token{TSynExprSyn::tkString, 0, 4}));
        QCOMPARE(tokens.at(1), (Token{TSynExprSyn::tkSpace, 4, 2}));
        QCOMPARE(tokens.at(2), (Token{TSynExprSyn::tkKey, 6, 3}));
    }

    void everyKeywordHasABucketOfItsOwn()
    {
        const QStringList &words = TSynExprSyn::Keywords();
        QCOMPARE(words.size(), 64);
        QSet<quint32> buckets;
        for (const QString &word : words) {
            // The list is tried in upper case because the lookup must not depend on case.
            QVERIFY2(TSynExprSyn::IsKeyword(word.toUpper()), qPrintable(word));
            buckets.insert(TSynExprSyn::KeywordHash(word) % TSynExprSyn::BucketCount);
        }
        // 64 different buckets for 64 words means that no two keywords collide, so one comparison
        // is enough to decide a lookup. A new keyword or a changed hash must keep this.
        QCOMPARE(buckets.size(), 64);
        // These words must not pass as keywords although some come close: "ifx" begins with the
        // keyword "if", "i" is only its start, and the empty word has no characters to hash.
        for (const char *plain : {"and", "or", "xor", "ifx", "sums", "i", ""})
            QVERIFY2(!TSynExprSyn::IsKeyword(QString::fromLatin1(plain)), plain);
    }

    void oneLineBoxTakesNoLineBreaksOrTabs()
    {
        CodeEditor editor;
        editor.SetHighlighting(CodeEditor::Expression);
        editor.SetOneLine(true);
        editor.show();
        QWidget *surface = editor.findChild<QAbstractScrollArea *>();
        QTest::keyClicks(surface, "a");
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
            QTest::keyClick(surface, key);
        // Shift must not open a way round the rule, so Return and Backtab are tried with it as
        // well.
        QTest::keyClick(surface, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(surface, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClicks(surface, "b");
        // "b" directly after "a" shows both that the keys left no characters behind and that the
        // box kept taking input after them.
        QCOMPARE(editor.Text(), QString("ab"));
        QCOMPARE(editor.Highlighting(), CodeEditor::Expression);
        QVERIFY(!editor.LineNumbers());

        // A box for more lines takes them.
        CodeEditor lines;
        lines.SetHighlighting(CodeEditor::Expression);
        lines.show();
        QWidget *linesSurface = lines.findChild<QAbstractScrollArea *>();
        QTest::keyClicks(linesSurface, "a");
        QTest::keyClick(linesSurface, Qt::Key_Return);
        QVERIFY(lines.Text().contains(u'\n'));
    }

    void selectionIsCountedInCharacters()
    {
        CodeEditor editor;
        editor.SetText(QString::fromUtf8("\u010d\u017e %If1.Value%"));
        // The two letters and the blank put the % at position 3. Each letter takes two bytes in
        // UTF-8, so a count in bytes would give 5 and select the wrong part.
        editor.SetSelection(3, 11);
        QCOMPARE(editor.SelectionStart(), 3);
        QCOMPARE(editor.SelectionLength(), 11);
        QCOMPARE(editor.SelectedText(), QString("%If1.Value%"));
        editor.ReplaceSelection("x");
        QCOMPARE(editor.Text(), QString::fromUtf8("\u010d\u017e x"));
        QVERIFY(editor.CanUndo());
        // One Undo has to take back the whole replacement, both the removed text and the inserted
        // one.
        editor.Undo();
        QCOMPARE(editor.Text(), QString::fromUtf8("\u010d\u017e %If1.Value%"));
    }
};

QTEST_MAIN(TestExprHighlighter)
#include "test_ExprHighlighter.moc"
