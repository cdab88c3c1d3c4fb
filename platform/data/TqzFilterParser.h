#pragma once

#include <QString>

// The tokenizer of the record filter language. Blanks, control characters
// and characters above code 255 between tokens are passed over.
class TqzFilterParser
{
public:
    enum TokenKind : quint16 {
        ttUnknown,  // any other character (passed over)
        ttEnd,      // end of text
        ttWordOperator, // AND, OR, NOT in any letter case
        ttCompare,  // a run of &, <, =, >
        ttOpen,     // (
        ttClose,    // )
        ttField,    // a word that is no keyword
        ttString,   // 'text', without escapes
        ttNumber,   // +, -, digits and "."
        ttDate,     // "date"
        ttBoolean,  // TRUE or FALSE, upper-cased
        ttNull,     // NULL
    };

    explicit TqzFilterParser(const QString &Text);

    // Reads the next token; raises for an unterminated literal.
    void NextToken();
    TokenKind TokenType() const { return m_tokenType; }
    const QString &Token() const { return m_token; }

    // The comparison code of a ttCompare token: 1 =, 2 >, 3 <, 4 <>, 5 >=,
    // 6 <=, 10 &&; 0 for a run that is none of these.
    static quint16 CompareCode(const QString &Token);

private:
    void ReadWord();
    void ReadRun(bool (*member)(QChar));
    void ReadQuoted(QChar Quote, const QString &NotTerminated);

    QString m_text;
    qsizetype m_pos = 0;
    TokenKind m_tokenType = ttUnknown;
    QString m_token;
};
