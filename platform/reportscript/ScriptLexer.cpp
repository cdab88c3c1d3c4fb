/*
 * Turns script text into a flat token list in one forward pass. The reader skips blanks and
 * comments, notes the position, and picks a read method from the next character or two; that
 * method consumes the characters and fills in the token. Characters are consumed through take(),
 * which keeps the row and column in step with the position. The first unreadable text throws, so a
 * caller gets either the complete list or an EScriptCompileError. Reserved words come out as plain
 * identifiers; the word list at the end tells them apart.
 */
#include "ScriptLexer.h"

#include "ReportScriptTexts.h"
#include "ScriptError.h"

#include <QSet>

namespace {

// Holds a reference to the text, so the text must outlive the reader. The position only moves
// forward, which makes a reader good for one run.
class Reader
{
public:
    explicit Reader(const QString &text)
        : m_text(text)
    {}

    QList<ScriptToken> run()
    {
        QList<ScriptToken> tokens;
        for (;;) {
            skipBlanksAndComments();
            ScriptToken token;
            token.row = m_row;
            token.col = m_col;
            // A fresh token has kind End, so the list closes with an End token at the final
            // position and is never empty, even for an empty script.
            if (atEnd()) {
                tokens << token;
                return tokens;
            }
            const QChar c = peek();
            if (c.isLetter() || c == u'_')
                readIdentifier(token);
            else if (c.isDigit() || (c == u'$' && isHex(peek(1))))
                readNumber(token);
            else if (c == u'\'' || c == u'#')
                readString(token);
            else
                readSymbol(token);
            tokens << token;
        }
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Gives a null character past the end, which is neither letter, digit nor symbol, so
    // look-ahead needs no check of its own for the end of the text.
    QChar peek(int ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    static bool isHex(QChar c)
    {
        return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    }
    // Must not be called at the end of the text. Only a line feed starts a new row; a carriage
    // return or a tab counts as one column.
    QChar take()
    {
        const QChar c = m_text.at(m_pos++);
        if (c == u'\n') {
            ++m_row;
            m_col = 1;
        } else {
            ++m_col;
        }
        return c;
    }
    [[noreturn]] void fail(const QString &message, int row, int col)
    {
        throw EScriptCompileError({ScriptMessage{row, col, message}});
    }

    void skipBlanksAndComments()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                take();
            } else if (c == u'/' && peek(1) == u'/') {
                // The line feed is left for the next round of the loop, which skips it as a blank.
                while (!atEnd() && peek() != u'\n')
                    take();
            } else if (c == u'{') {
                skipUntil(u"}");
            } else if (c == u'(' && peek(1) == u'*') {
                skipUntil(u"*)");
            } else {
                return;
            }
        }
    }
    // The opener is as long as its closer and is consumed first, so "(*)" does not close itself.
    // Comments do not nest: the first closer ends them. An unterminated comment is reported at its
    // opener, not at the end of the text.
    void skipUntil(QStringView close)
    {
        const int row = m_row;
        const int col = m_col;
        take();
        if (close.size() == 2)
            take();
        while (!atEnd()) {
            if (QStringView(m_text).mid(m_pos).startsWith(close)) {
                for (int i = 0; i < close.size(); ++i)
                    take();
                return;
            }
            take();
        }
        fail(ReportScriptTexts::UnterminatedComment, row, col);
    }

    void readIdentifier(ScriptToken &token)
    {
        const int start = m_pos;
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_'))
            take();
        token.kind = ScriptToken::Identifier;
        token.text = m_text.mid(start, m_pos - start);
        token.upper = token.text.toUpper();
    }

    void readNumber(ScriptToken &token)
    {
        const int start = m_pos;
        bool ok = false;
        if (peek() == u'$') {
            take();
            while (!atEnd() && isHex(peek()))
                take();
            token.kind = ScriptToken::Integer;
            // Read as unsigned 64 bits and then reinterpreted, so $FFFFFFFFFFFFFFFF gives -1. More
            // than 64 bits clears ok and is reported as an invalid number.
            token.integer = qint64(m_text.mid(start + 1, m_pos - start - 1).toULongLong(&ok, 16));
        } else {
            while (!atEnd() && peek().isDigit())
                take();
            bool isFloat = false;
            // The point belongs to the number only if a digit follows, so "1..5" gives 1, ".." and
            // 5.
            if (peek() == u'.' && peek(1).isDigit()) {
                isFloat = true;
                take();
                while (!atEnd() && peek().isDigit())
                    take();
            }
            // The exponent needs a digit, after an optional sign, before anything is consumed;
            // "2E" is read as the integer 2 and the identifier E. The two take() calls then
            // consume the E and the sign or first digit.
            if (peek().toUpper() == u'E'
                && (peek(1).isDigit()
                    || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
                isFloat = true;
                take();
                take();
                while (!atEnd() && peek().isDigit())
                    take();
            }
            const QString digits = m_text.mid(start, m_pos - start);
            if (isFloat) {
                token.kind = ScriptToken::Float;
                token.number = digits.toDouble(&ok);
            } else {
                token.kind = ScriptToken::Integer;
                token.integer = digits.toLongLong(&ok);
                // For example, 9223372036854775808 is one above the largest qint64 and becomes a
                // float. A float that overflows, such as 1E400, leaves ok false and fails below.
                if (!ok) { // too large for an integer: read as a float
                    token.kind = ScriptToken::Float;
                    token.number = digits.toDouble(&ok);
                }
            }
        }
        if (!ok)
            fail(ReportScriptTexts::InvalidNumber, token.row, token.col);
        token.text = m_text.mid(start, m_pos - start);
    }

    // Joins adjacent quoted parts and character codes into one token: 'a'#13#10'b' is a single
    // string of four characters. A blank between the parts ends the token.
    void readString(ScriptToken &token)
    {
        token.kind = ScriptToken::String;
        QString value;
        while (!atEnd() && (peek() == u'\'' || peek() == u'#')) {
            if (take() == u'\'') {
                for (;;) {
                    if (atEnd() || peek() == u'\n')
                        fail(ReportScriptTexts::UnterminatedString, token.row, token.col);
                    const QChar c = take();
                    if (c == u'\'') {
                        // A doubled quote stands for one quote character, so 'it''s' gives it's; a
                        // single one closes this part.
                        if (peek() != u'\'')
                            break;
                        take();
                    }
                    value += c;
                }
            } else {
                const bool hex = peek() == u'$';
                if (hex)
                    take();
                const int start = m_pos;
                while (!atEnd() && (hex ? isHex(peek()) : peek().isDigit()))
                    take();
                bool ok = false;
                // A "#" without digits fails here too, since empty text does not convert. The
                // limit is what fits in one UTF-16 unit.
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok, hex ? 16 : 10);
                if (!ok || code > 0xFFFF)
                    fail(ReportScriptTexts::InvalidNumber, token.row, token.col);
                value += QChar(char16_t(code));
            }
        }
        token.text = value;
    }

    void readSymbol(ScriptToken &token)
    {
        static const QStringList twoChar = {":=", "<=", ">=", "<>", ".."};
        token.kind = ScriptToken::Symbol;
        const QString pair = m_text.mid(m_pos, 2);
        // Pairs are tried first, as ":=" would otherwise split into ":" and "=".
        if (twoChar.contains(pair)) {
            take();
            take();
            token.text = pair;
            return;
        }
        static const QString single = QStringLiteral("+-*/=<>()[].,;:^@");
        if (!single.contains(peek()))
            fail(ReportScriptTexts::SyntaxError, token.row, token.col);
        token.text = take();
    }

    const QString &m_text;
    int m_pos = 0;
    int m_row = 1;
    int m_col = 1;
};

} // namespace

QList<ScriptToken> ScriptLexer::tokenize(const QString &text)
{
    return Reader(text).run();
}

const QStringList &ScriptLexer::reservedWords()
{
    static const QStringList words = {
        "AND", "ARRAY", "AS", "BEGIN", "CASE", "CONST", "DIV", "DO", "DOWNTO", "ELSE", "END",
        "EXCEPT", "FINALLY", "FOR", "FUNCTION", "IF", "IN", "IS", "MOD", "NOT", "OF", "OR",
        "PROCEDURE", "PROGRAM", "RAISE", "REPEAT", "SET", "SHL", "SHR", "THEN", "TO", "TRY",
        "TYPE", "UNTIL", "VAR", "WHILE", "WITH", "XOR", "NIL", "ON", "RECORD", "CLASS"};
    return words;
}

// Expects the upper-case form, as in ScriptToken::upper; the set holds no other spelling.
bool ScriptLexer::isReserved(const QString &upper)
{
    static const QSet<QString> words(reservedWords().cbegin(), reservedWords().cend());
    return words.contains(upper);
}
