#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One token of the report script language. Identifiers and keywords keep
// their text and an upper-case form (the language ignores letter case).
struct ScriptToken
{
    enum Kind { Identifier, Integer, Float, String, Symbol, End };
    Kind kind = End;
    QString text;  // as written; a string literal's value; a symbol
    QString upper; // identifiers: the upper-case name
    qint64 integer = 0;
    double number = 0;
    int row = 1;
    int col = 1;

    bool is(QStringView keywordOrSymbol) const
    {
        return (kind == Identifier && upper == keywordOrSymbol)
            || (kind == Symbol && text == keywordOrSymbol);
    }
};

// Splits script text into tokens: comments ({ }, (* *), //),
// numbers (decimal, $hex, floats with exponent), strings in single quotes
// with '' and #nn / #$nn character codes joined to them. Raises
// EScriptCompileError at the first text it cannot read.
class ScriptLexer
{
public:
    static QList<ScriptToken> tokenize(const QString &text);
    static bool isReserved(const QString &upper);
    // The reserved words, in upper case.
    static const QStringList &reservedWords();
};
