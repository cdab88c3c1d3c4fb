/*
 * Turns expression text into postfix nodes in the owner's list by recursive descent with one token
 * of lookahead. NextToken loads FTokenType and FToken and moves FText past the token; each grammar
 * rule starts with its first token loaded and ends with the token after it loaded. Operands are
 * appended before their operator, and Emit finds from the list where each operand begins. The
 * index a rule returns tells its caller where the left operand starts. Errors are thrown as
 * exceptions, and the parser does not remove nodes it appended before one.
 */
#include "core/expressions/RPNParser.h"

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprException.h"
#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNFunction.h"
#include "core/expressions/RPNNodes.h"
#include "core/expressions/RPNOperator.h"
#include "core/support/CoreTexts.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"

#include <algorithm>
#include <vector>

using namespace RPNToken;

namespace {

// The code point at a position and how many UTF-16 units it takes.
char32_t codePointAt(const QString &text, int at, int *length)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    }
    *length = 1;
    // A surrogate without its partner is returned alone with length 1, so reading still advances.
    return c.unicode();
}

bool isAsciiLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

// Identifiers take letters of any script, so names of actions written in
// any language can be referenced.
bool startsIdentifier(char32_t c)
{
    // A dot starts an identifier too, so .5 is read as an identifier and not as a number.
    return isAsciiLetter(c) || c == '_' || c == '.' || (c > 127 && QChar::isLetter(c));
}

bool continuesIdentifier(char32_t c)
{
    return startsIdentifier(c) || isDigit(c);
}

bool isBlank(char32_t c)
{
    // Non-letters above 255 are skipped like spaces, while those from 128 to 255 are not: a
    // no-break space (160) ends up as an unexpected token.
    return (c >= 1 && c <= 32) || (c > 255 && !QChar::isLetter(c));
}

bool isOperatorChar(QChar c)
{
    return QStringView(u"%*+-/<=>").contains(c);
}

bool isRelational(quint16 kind)
{
    return kind >= Less && kind <= Equal;
}

// Nesting guard of the recursive rules.
class NestingScope
{
public:
    NestingScope(int &nesting, const QString &text)
        : m_nesting(nesting)
    {
        // The destructor takes the count back when the guarded rule ends, so factors standing side
        // by side do not add up, only nested ones.
        if (++m_nesting > TqzRPNExpr::MaxDepth)
            throw EExprException(
                CoreTexts::ExprTooDeep.arg(QString::number(TqzRPNExpr::MaxDepth), text));
    }
    ~NestingScope() { --m_nesting; }

private:
    int &m_nesting;
};

} // namespace

TqzRPNParser::TqzRPNParser(TqzRPNExpr *AOwner)
    : FOwner(AOwner)
    , FOrgText(AOwner->Expression())
{}

void TqzRPNParser::Parse()
{
    // The rules expect their first token to be loaded already. Empty or blank text gives Eof at
    // once and appends no node.
    NextToken();
    if (FTokenType == Eof)
        return;
    ParseExpression();
    // ParseExpression also stops at ")" and ";", so a stray one is caught here.
    if (FTokenType != Eof)
        RaiseUnexpected();
}

void TqzRPNParser::NextToken()
{
    FPrevoiusTokenType = FTokenType;
    int length = 1;
    while (FText < FOrgText.size() && isBlank(codePointAt(FOrgText, FText, &length)))
        FText += length;
    if (FText >= FOrgText.size()) {
        FTokenType = Eof;
        // This text is what an error message shows when the expression ends too early.
        FToken = QStringLiteral("EOF");
        return;
    }
    const char32_t c = codePointAt(FOrgText, FText, &length);
    if (startsIdentifier(c)) {
        ReadIdentifier();
    } else if (isDigit(c)) {
        ReadNumber();
    } else if (c == '\'') {
        ReadQuoted(u'\'', Text, CoreTexts::ExprString, true);
    } else if (c == '"') {
        ReadQuoted(u'"', Date, CoreTexts::ExprDate, false);
    } else if (c == '[') {
        ReadQuoted(u']', DataField, CoreTexts::ExprSquareBracket, false);
    } else if (c == '(' || c == ')' || c == ';') {
        FTokenType = c == '(' ? LeftParen : c == ')' ? RightParen : Semicolon;
        FToken = QChar(c);
        // No character above 255 gets this far, since it was either skipped as blank or taken as a
        // letter, so it fits in one QChar.
        ++FText;
    } else if (isOperatorChar(QChar(c))) {
        ReadOperator();
    } else {
        // An unknown character takes the rest of the text into the token, which the error message
        // then shows from that point on.
        FTokenType = None;
        FToken = FOrgText.mid(FText);
        FText = int(FOrgText.size());
    }
}

void TqzRPNParser::ReadIdentifier()
{
    const int start = FText;
    int length = 1;
    while (FText < FOrgText.size() && continuesIdentifier(codePointAt(FOrgText, FText, &length)))
        FText += length;
    FToken = FOrgText.mid(start, FText - start);
    // Keywords match in any case. Other identifiers keep their spelling in FToken, but TRUE and
    // FALSE are stored in upper case because ParseLiteral compares the token with "TRUE".
    const QString upper = FToken.toUpper();
    if (upper == u"AND") {
        FTokenType = And;
    } else if (upper == u"OR") {
        FTokenType = Or;
    } else if (upper == u"NOT") {
        FTokenType = Not;
    } else if (upper == u"TRUE" || upper == u"FALSE") {
        FTokenType = Boolean;
        FToken = upper;
    } else {
        FTokenType = Ident;
    }
}

void TqzRPNParser::ReadNumber()
{
    const int start = FText;
    const QChar separator = FOwner->DecimalSeparator();
    // Separators are not counted, so with "." as the separator 1.2.3 becomes one token. There is
    // no exponent form: 1E5 reads as the number 1 followed by the identifier E5, which
    // ParseExpression rejects.
    while (FText < FOrgText.size()
           && (isDigit(FOrgText.at(FText).unicode()) || FOrgText.at(FText) == separator))
        ++FText;
    FToken = FOrgText.mid(start, FText - start);
    FTokenType = Number;
}

void TqzRPNParser::ReadQuoted(QChar AClose, RPNToken::Kind AKind, const QString &AWhat,
                              bool ADoubling)
{
    ++FText; // the opening character
    QString value;
    for (;;) {
        if (FText >= FOrgText.size())
            throw EExprException(CoreTexts::ExprNotTerminated.arg(AWhat, FOrgText));
        const QChar c = FOrgText.at(FText++);
        if (c != AClose) {
            value += c;
            continue;
        }
        // With doubling, two closing characters in a row stand for one in the value: 'it''s' gives
        // it's. Without it the first closing character ends the token, so a field name cannot
        // contain "]".
        if (ADoubling && FText < FOrgText.size() && FOrgText.at(FText) == AClose) {
            value += c;
            ++FText;
            continue;
        }
        break;
    }
    FToken = value;
    FTokenType = AKind;
}

void TqzRPNParser::ReadOperator()
{
    const QChar c = FOrgText.at(FText);
    // At the end of the text this is a null character, which matches no pair.
    const QChar next = FText + 1 < FOrgText.size() ? FOrgText.at(FText + 1) : QChar();
    struct Pair { char16_t first, second; Kind kind; };
    static constexpr Pair pairs[] = {{u'/', u'=', DivideAssign}, {u'%', u'=', ModuloAssign},
                                     {u'<', u'=', LessEqual},    {u'<', u'>', NotEqual},
                                     {u'>', u'=', GreaterEqual}};
    // Pairs are tried before single characters; otherwise "<=" would be read as "<" followed by
    // "=".
    for (const Pair &pair : pairs) {
        if (c == pair.first && next == pair.second) {
            FTokenType = pair.kind;
            FToken = FOrgText.mid(FText, 2);
            FText += 2;
            return;
        }
    }
    switch (c.unicode()) {
    case '*': FTokenType = Multiply; break;
    case '/': FTokenType = Divide; break;
    case '+': FTokenType = Plus; break;
    case '-': FTokenType = Minus; break;
    case '<': FTokenType = Less; break;
    case '>': FTokenType = Greater; break;
    case '=': FTokenType = Equal; break;
    default: FTokenType = None; break; // a lone "%" starts no token
    }
    FToken = c;
    ++FText;
}

// Checks the current token without moving past it; the caller loads the next one. The position in
// the message is FText, which already lies behind the offending token.
void TqzRPNParser::Expect(RPNToken::Kind AKind, const QString &AText) const
{
    if (FTokenType != AKind)
        throw EExprException(CoreTexts::ExprTokenExpected.arg(AText, FToken, FOrgText,
                                                               QString::number(FText)));
}

void TqzRPNParser::RaiseUnexpected() const
{
    throw EExprException(
        CoreTexts::ExprUnexpectedToken.arg(FToken, FOrgText, QString::number(FText)));
}

int TqzRPNParser::Emit(std::unique_ptr<TRPNObject> ANode, int AFirst)
{
    auto &list = FOwner->FList;
    const int index = int(list.size());
    // The operands are the subtrees between AFirst and the node, the last
    // one just before it.
    std::vector<int> roots;
    // Each step jumps from an operand's root to just before its first node. For 2 * (3 + 4) the
    // list holds 2 3 4 + when "*" arrives with AFirst 0: the roots are 3 (the "+", whose subtree
    // starts at 1) and then 0. A node without operands has AFirst equal to index and finds none.
    for (int root = index - 1; root >= AFirst; root = list[size_t(root)]->First() - 1)
        roots.push_back(root);
    const int depth = EvaluationDepth(*ANode, roots);
    // Evaluation recurses by this depth, so the limit is checked before the node joins the list.
    if (depth > TqzRPNExpr::MaxDepth)
        throw EExprException(
            CoreTexts::ExprTooDeep.arg(QString::number(TqzRPNExpr::MaxDepth), FOrgText));
    ANode->SetSubtree(std::min(AFirst, index), depth);
    if (ANode->ObjectType() == otFunction) {
        // The roots were collected from the last argument back, and the function receives them
        // from first to last.
        std::reverse(roots.begin(), roots.end());
        static_cast<TRPNFunction *>(ANode.get())->SetParamRoots(std::move(roots));
    }
    list.push_back(std::move(ANode));
    return std::min(AFirst, index);
}

// How deep evaluating the node nests: one level below its deepest operand,
// except that a binary operator whose left operand is a binary operator
// evaluates it in its own level, so a chain a + b + c + ... stays at the
// depth of its deepest term. Roots run from the last operand to the first.
int TqzRPNParser::EvaluationDepth(const TRPNObject &ANode, const std::vector<int> &ARoots) const
{
    const auto &list = FOwner->FList;
    const bool binary = TRPNOperator::IsBinary(ANode);
    int depth = 1;
    for (size_t i = 0; i < ARoots.size(); ++i) {
        const TRPNObject &operand = *list[size_t(ARoots[i])];
        // Index 1 is the left operand, because the roots run backwards. This has to match the loop
        // in TRPNOperator::GetValue: (a + b) + c has depth 2, while a + (b + c) has depth 3
        // because the right operand is evaluated by a nested call.
        const bool chained = binary && i == 1 && TRPNOperator::IsBinary(operand);
        depth = std::max(depth, operand.Depth() + (chained ? 0 : 1));
    }
    return depth;
}

int TqzRPNParser::ParseExpression()
{
    const int first = ParseSimple();
    while (isRelational(FTokenType)) {
        // The operator node is made before NextToken, which overwrites the kind and the text it
        // needs. Passing first each time makes the chain group from the left, so a < b < c
        // compares the result of a < b with c.
        auto op = std::make_unique<TRPNOperator>(FOwner, FTokenType, FToken);
        NextToken();
        ParseSimple();
        Emit(std::move(op), first);
    }
    // Two operands in a row, as in "a b", fail here at the second one.
    if (FTokenType != Eof && FTokenType != RightParen && FTokenType != Semicolon)
        RaiseUnexpected();
    return first;
}

// Groups from the left, so 10 - 4 - 3 is (10 - 4) - 3 = 3. OR shares this level and binds tighter
// than a comparison: a = b OR c means a = (b OR c).
int TqzRPNParser::ParseSimple()
{
    const int first = ParseTerm();
    while (FTokenType == Plus || FTokenType == Minus || FTokenType == Or) {
        auto op = std::make_unique<TRPNOperator>(FOwner, FTokenType, FToken);
        NextToken();
        ParseTerm();
        Emit(std::move(op), first);
    }
    return first;
}

// AND sits on the level of "*", above the comparisons, so a > 1 AND b > 2 is parsed as (a > (1 AND
// b)) > 2. Comparisons joined by AND need parentheses of their own.
int TqzRPNParser::ParseTerm()
{
    const int first = ParseFactor();
    while (FTokenType == Multiply || FTokenType == Divide || FTokenType == And) {
        auto op = std::make_unique<TRPNOperator>(FOwner, FTokenType, FToken);
        NextToken();
        ParseFactor();
        Emit(std::move(op), first);
    }
    return first;
}

int TqzRPNParser::ParseFactor()
{
    // Parentheses, signs and function arguments all recurse through this rule, so one guard here
    // bounds them. Emit's depth limit would not do, since parentheses append no node.
    const NestingScope nesting(FNesting, FOrgText);
    switch (FTokenType) {
    case LeftParen: {
        NextToken();
        const int first = ParseExpression();
        Expect(RightParen, QStringLiteral(")"));
        NextToken();
        return first;
    }
    case Plus:
    case Minus:
    case Not: {
        // A sign needs its unary kind, because the node derives its number of operands from it.
        const quint16 kind = FTokenType == Plus ? UnaryPlus
                             : FTokenType == Minus ? UnaryMinus
                                                   : Not;
        auto op = std::make_unique<TRPNOperator>(FOwner, kind, FToken);
        NextToken();
        // The operand is a single factor, so -a * b is (-a) * b and NOT a = b is (NOT a) = b.
        const int first = ParseFactor();
        return Emit(std::move(op), first);
    }
    case Text:
    case Number:
    case Date:
    case Boolean:
        return ParseLiteral();
    case DataField: {
        const TqzExprEnvironment *environment = FOwner->Environment();
        // The slot is looked up once at compile time; without an environment it is -1.
        const int slot = environment ? environment->DataFieldSlot(FToken) : -1;
        const int first
            = Emit(std::make_unique<TRPNDataField>(FOwner, FToken, slot), int(FOwner->FList.size()));
        NextToken();
        return first;
    }
    case Ident:
        return ParseIdentifier();
    default: // a missing operand, or a token that starts none
        RaiseUnexpected();
    }
}

int TqzRPNParser::ParseLiteral()
{
    const RegionalSettings &settings = FOwner->Settings();
    Variant value;
    switch (FTokenType) {
    case Text:
        value = Variant(FToken);
        break;
    case Number: {
        QString text = FToken;
        const qsizetype separator = text.indexOf(FOwner->DecimalSeparator());
        // The expression's own decimal separator may differ from that of the settings, which
        // textToFloat goes by. With "." in the text and "," in the settings, 2.5 becomes 2,5
        // before conversion. Only the first separator is replaced.
        if (separator >= 0)
            text[separator] = settings.DecimalSeparator;
        value = Variant(NumberFormat::textToFloat(text, settings));
        break;
    }
    case Date:
        value = Variant::fromDateTime(DateTimeFormat::textToDateTime(FToken, settings));
        break;
    default:
        value = Variant(FToken == u"TRUE");
        break;
    }
    const int first = Emit(std::make_unique<TRPNOperand>(FOwner, value), int(FOwner->FList.size()));
    NextToken();
    return first;
}

int TqzRPNParser::ParseIdentifier()
{
    const QString ident = FToken;
    const QString upper = ident.toUpper();
    if (const TqzExprEnvironment *environment = FOwner->Environment()) {
        // Functions are looked up first, so one hides a variable of the same name. Functions and
        // the owner's variables are searched in upper case; the callback and the error message get
        // the name as written.
        if (auto function = environment->FindFunction(FOwner, upper))
            return ParseFunctionCall(std::move(function));
    }
    std::unique_ptr<TRPNObject> variable = FOwner->FindVariable(upper);
    if (!variable && FOwner->OnIsVariable()) {
        // Starts false, so a callback that leaves it alone makes the identifier unknown.
        bool known = false;
        FOwner->OnIsVariable()(FOwner, ident, known);
        if (known)
            variable = std::make_unique<TRPNRuntimeVariable>(FOwner, ident);
    }
    if (!variable)
        throw EExprException(CoreTexts::ExprUnknownIdent.arg(ident, FOwner->Expression()));
    const int first = Emit(std::move(variable), int(FOwner->FList.size()));
    NextToken();
    return first;
}

int TqzRPNParser::ParseFunctionCall(std::unique_ptr<TRPNFunction> AFunction)
{
    NextToken();
    // Taken before the arguments are appended, so Emit finds them all as operands of the function.
    const int first = int(FOwner->FList.size());
    const int count = int(AFunction->Params.size());
    // A function without parameters still needs an empty pair of parentheses.
    if (count == 0) {
        Expect(LeftParen, QStringLiteral("("));
        NextToken();
    }
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            Expect(LeftParen, QStringLiteral("("));
        else
            Expect(Semicolon, QStringLiteral(";"));
        NextToken();
        ParseExpression();
    }
    // The number of arguments is fixed by Params: one too many stops here at a ";", and one too
    // few fails in the loop, where a ";" was expected.
    Expect(RightParen, QStringLiteral(")"));
    Emit(std::move(AFunction), first);
    NextToken();
    return first;
}
