#pragma once

#include "core/expressions/RPNToken.h"

#include <QString>

#include <memory>
#include <vector>

class TqzRPNExpr;
class TRPNObject;

// The compiler of one expression, alive only while it is prepared. A
// recursive descent over
//   expression = simple { relational-operator simple }
//   simple     = term { ("+" | "-" | OR) term }
//   term       = factor { ("*" | "/" | AND) factor }
//   factor     = ("+" | "-" | NOT) factor | "(" expression ")" | literal
//              | [data field] | function "(" arguments ")" | variable
// appending every node after its operands. A sign at the start of a factor
// (first in the text, after an opening parenthesis, a ";" or an operator)
// is unary; a missing operand, a stray ")" or ";" and the operators "/=",
// "%=" and "%" are compile errors.
class TqzRPNParser
{
public:
    explicit TqzRPNParser(TqzRPNExpr *AOwner);

    // Compiles the owner's Expression into its node list.
    void Parse();

    quint16 TokenType() const { return FTokenType; }
    const QString &Token() const { return FToken; }
    void NextToken();

private:
    // Each rule answers the index of the first node it appended.
    int ParseExpression();
    int ParseSimple();
    int ParseTerm();
    int ParseFactor();
    int ParseIdentifier();
    int ParseFunctionCall(std::unique_ptr<class TRPNFunction> AFunction);
    int ParseLiteral();

    int Emit(std::unique_ptr<TRPNObject> ANode, int AFirst);
    int EvaluationDepth(const TRPNObject &ANode, const std::vector<int> &ARoots) const;
    void ReadIdentifier();
    void ReadNumber();
    void ReadQuoted(QChar AClose, RPNToken::Kind AKind, const QString &AWhat, bool ADoubling);
    void ReadOperator();
    void Expect(RPNToken::Kind AKind, const QString &AText) const;
    [[noreturn]] void RaiseUnexpected() const;

    TqzRPNExpr *FOwner;
    QString FOrgText;
    int FText = 0; // characters read so far
    quint16 FTokenType = RPNToken::None;
    quint16 FPrevoiusTokenType = RPNToken::None;
    QString FToken;
    int FNesting = 0;
};
