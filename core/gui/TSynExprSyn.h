#pragma once

#include <QList>
#include <QString>

// The scanner of the expression highlighter: it splits one line of an
// expression into tokens and tells how each is coloured. Function names and
// the words true, false, not, div and mod are keys, texts between
// apostrophes strings, everything else plain. It knows no widget; the code
// box's expression lexer drives it line by line.
class TSynExprSyn
{
public:
    // In this order; the code box's styles use these numbers.
    enum TtkTokenKind { tkIdentifier, tkKey, tkNull, tkSpace, tkString, tkUnknown };

    struct Token
    {
        TtkTokenKind Kind = tkNull;
        int Pos = 0; // from 0 within the line
        int Length = 0;
        bool operator==(const Token &) const = default;
    };

    // Every line starts in the default state.
    void SetLine(const QString &line);
    // Moves to the next token; at the end of the line the token is tkNull.
    void Next();
    bool GetEol() const { return m_kind == tkNull; }
    TtkTokenKind GetTokenKind() const { return m_kind; }
    int GetTokenPos() const { return m_tokenPos; }
    QString GetToken() const { return m_line.mid(m_tokenPos, m_run - m_tokenPos); }

    // The tokens of a line, without the final tkNull.
    static QList<Token> Tokens(const QString &line);

    // The keyword table: 64 words, one per bucket of 173.
    static const QStringList &Keywords();
    static constexpr int BucketCount = 173;
    static quint32 KeywordHash(const QString &identifier);
    // Whether the identifier is a keyword, letter case ignored.
    static bool IsKeyword(const QString &identifier);

private:
    QChar at(int index) const;
    void spaceProc();
    void stringProc();
    void identProc();

    QString m_line;
    int m_run = 0;
    int m_tokenPos = 0;
    TtkTokenKind m_kind = tkNull;
};
