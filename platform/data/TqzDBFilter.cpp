/*
 * Compiles a filter text into a postfix list and evaluates that list against the current record.
 * BuildFilter runs a recursive descent over the tokens, from Disjunction through Conjunction and
 * Factor to Condition, and each level appends its operator after its operands. Evaluate compiles
 * on first need, then walks the list with m_boolStack, calling Compare for each condition. The
 * list can hold field pointers of the dataset, so it must be cleared before those fields are
 * freed; the text survives and is compiled again.
 */
#include "platform/data/TqzDBFilter.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "platform/data/DataTexts.h"
#include "platform/data/TField.h"

namespace {

using Kind = TqzFilterParser::TokenKind;

// Being noreturn, this can end a switch in a function that must answer a value.
[[noreturn]] void undefinedOperator()
{
    throw Exception(DataTexts::FilterUndefinedOperator);
}

// The answer of an ordered comparison; Order is <0, 0 or >0.
bool byOrder(quint16 Operator, int Order)
{
    switch (Operator) {
    case TCustomExpr::opEqual: return Order == 0;
    case TCustomExpr::opGreater: return Order > 0;
    case TCustomExpr::opLess: return Order < 0;
    case TCustomExpr::opNotEqual: return Order != 0;
    case TCustomExpr::opGreaterEqual: return Order >= 0;
    case TCustomExpr::opLessEqual: return Order <= 0;
    default: undefinedOperator();
    }
}

template<typename T>
int threeWay(T Left, T Right)
{
    // Comparing instead of subtracting avoids overflow with large integers and needs nothing but
    // the < operator.
    return Left < Right ? -1 : (Right < Left ? 1 : 0);
}

// "*" any run of characters (also none), "?" any one character.
bool wildcardMatch(QStringView Text, QStringView Pattern)
{
    // star is the place of the last "*" and mark the text position where its run currently ends.
    // On a mismatch the run grows by one character and matching resumes after the star. For
    // "abcbd" and "a*bd" the first "b" fits but "c" is not "d", so the run grows to "bc" and the
    // rest "bd" matches.
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < Text.size()) {
        if (j < Pattern.size() && Pattern[j] == u'*') {
            star = j++;
            mark = i;
        } else if (j < Pattern.size() && (Pattern[j] == u'?' || Pattern[j] == Text[i])) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern may only be stars, which match nothing.
    while (j < Pattern.size() && Pattern[j] == u'*')
        ++j;
    return j == Pattern.size();
}

// Ordered comparison with a pattern: both texts are walked together, "?"
// passes over one character, "*" ends the walk, and the first differing
// character decides.
bool patternOrder(QStringView Text, QStringView Pattern, quint16 Operator)
{
    qsizetype i = 0, j = 0;
    bool cut = false;
    while (i < Text.size() && j < Pattern.size()) {
        if (Pattern[j] == u'*') {
            cut = true;
            break;
        }
        if (Pattern[j] != u'?') {
            // Characters are compared one by one by the rules of the locale. For "ABXC" and "AB?D"
            // the "X" is passed over and "C" against "D" makes the text the lesser one.
            const int order = QString::localeAwareCompare(Text.mid(i, 1), Pattern.mid(j, 1));
            if (order != 0)
                return byOrder(Operator, order);
        }
        ++i;
        ++j;
    }
    const bool textEnded = i >= Text.size();
    const bool patternEnded = cut || j >= Pattern.size();
    if (textEnded && patternEnded)
        return byOrder(Operator, 0);
    // The longer text is the greater one.
    return byOrder(Operator, textEnded ? -1 : 1);
}

bool compareText(QString Text, QString Constant, quint16 Operator, TFilterOptions Options)
{
    if (Operator == TCustomExpr::opBitsSet)
        undefinedOperator();
    if (Options.testFlag(foCaseInsensitive)) {
        Text = Text.toUpper();
        Constant = Constant.toUpper();
    }
    // Here "*" and "?" are ordinary characters, and the order is that of the character codes, not
    // of the locale.
    if (Options.testFlag(foNoPartialCompare))
        return byOrder(Operator, threeWay(QString::compare(Text, Constant), 0));
    switch (Operator) {
    case TCustomExpr::opEqual: return wildcardMatch(Text, Constant);
    case TCustomExpr::opNotEqual: return !wildcardMatch(Text, Constant);
    case TCustomExpr::opGreater:
    case TCustomExpr::opLess:
    case TCustomExpr::opGreaterEqual:
    case TCustomExpr::opLessEqual: return patternOrder(Text, Constant, Operator);
    default: undefinedOperator();
    }
}

bool isIntegerField(TFieldType Type)
{
    return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftAutoInc
           || Type == ftLargeint;
}

} // namespace

TqzDBFilter::TqzDBFilter(TDataSet *ADataset)
    : m_dataset(ADataset)
{
}

const RegionalSettings &TqzDBFilter::LiteralSettings()
{
    // Built once on first use and shared. Compare converts field values with the same settings, so
    // both sides of a comparison follow one set of rules.
    static const RegionalSettings settings; // "." decimals, dd.mm.yyyy hh:nn:ss
    return settings;
}

void TqzDBFilter::SetFilter(const QString &Value)
{
    m_filter = Value;
    // ClearFilter leaves m_filter alone, which is why an empty list together with a non-empty text
    // means "not compiled yet".
    ClearFilter();
}

// --- compiling ----------------------------------------------------------

void TqzDBFilter::Fail(const QString &Text, const QString &Token) const
{
    // Both arguments are filled in one pass, so a "%1" inside a name or token is not replaced.
    throw Exception(Text.arg(m_dataset ? m_dataset->objectName() : QString(), Token));
}

bool TqzDBFilter::AtWord(const char16_t *Word) const
{
    // The token type is tested too, so a quoted 'AND' is not mistaken for the operator.
    return m_parser->TokenType() == Kind::ttWordOperator
           && m_parser->Token().compare(QStringView(Word), Qt::CaseInsensitive) == 0;
}

void TqzDBFilter::BuildFilter()
{
    ClearFilter();
    if (m_filter.isEmpty())
        return;
    m_parser = std::make_unique<TqzFilterParser>(m_filter);
    try {
        Next();
        Disjunction();
    } catch (...) {
        // The parser lives only while compiling. The partial list is dropped as well, or the next
        // Evaluate would run it; instead that call compiles again and raises the error again.
        m_parser.reset();
        ClearFilter();
        throw;
    }
    // Whatever follows the last complete condition is ignored.
    m_parser.reset();
}

void TqzDBFilter::Disjunction()
{
    Conjunction();
    // Conjunction has already taken every AND, so another word than OR here, such as NOT, is an
    // error. Any other token ends the loop and is left to the caller, as a closing parenthesis is
    // for Factor.
    while (m_parser->TokenType() == Kind::ttWordOperator) {
        if (!AtWord(u"OR"))
            Fail(DataTexts::FilterUnexpectedToken, m_parser->Token());
        Next();
        Conjunction();
        m_list.append(TCustomExpr{TCustomExpr::rtLogical, nullptr, {}, TCustomExpr::opOr, {},
                                  nullptr, {}});
    }
}

void TqzDBFilter::Conjunction()
{
    Factor();
    // Looping here, below Disjunction, makes AND bind tighter than OR: A OR B AND C is listed as
    // A, B, C, AND, OR.
    while (AtWord(u"AND")) {
        Next();
        Factor();
        m_list.append(TCustomExpr{TCustomExpr::rtLogical, nullptr, {}, TCustomExpr::opAnd, {},
                                  nullptr, {}});
    }
}

void TqzDBFilter::Factor()
{
    switch (m_parser->TokenType()) {
    case Kind::ttWordOperator:
        if (!AtWord(u"NOT"))
            Fail(DataTexts::FilterNotExpected, m_parser->Token());
        Next();
        // NOT covers the whole disjunction after it, up to a closing parenthesis or the end: NOT A
        // OR B is listed as A, B, OR, NOT.
        Disjunction();
        m_list.append(TCustomExpr{TCustomExpr::rtLogical, nullptr, {}, TCustomExpr::opNot, {},
                                  nullptr, {}});
        return;
    case Kind::ttOpen:
        Next();
        Disjunction();
        if (m_parser->TokenType() != Kind::ttClose)
            Fail(DataTexts::FilterCloseExpected, m_parser->Token());
        // Parentheses add no element; the order of the list already expresses them. As in the
        // other branches, the parser is left on the token after the factor.
        Next();
        return;
    case Kind::ttField:
        Condition();
        return;
    default:
        Fail(DataTexts::FilterUnexpectedToken, m_parser->Token());
    }
}

TField *TqzDBFilter::LookupField(const QString &Name) const
{
    // Compare asks the same handler by name, so the null stored here is not used while a handler
    // is set.
    if (m_onFindField)
        return nullptr; // supplied at each evaluation
    TField *field = m_dataset ? m_dataset->FindField(Name) : nullptr;
    if (!field)
        Fail(DataTexts::FilterFieldNotFound, Name);
    return field;
}

void TqzDBFilter::Condition()
{
    TCustomExpr expr;
    expr.FieldName = m_parser->Token();
    expr.Field = LookupField(expr.FieldName);
    Next();
    if (m_parser->TokenType() != Kind::ttCompare)
        Fail(DataTexts::FilterCompareExpected, m_parser->Token());
    expr.Operator = TqzFilterParser::CompareCode(m_parser->Token());
    Next();
    const QString &token = m_parser->Token();
    switch (m_parser->TokenType()) {
    case Kind::ttField:
        expr.SecondFieldName = token;
        expr.SecondField = LookupField(token);
        break;
    case Kind::ttString:
        expr.Value = token;
        break;
    case Kind::ttNumber:
        expr.Value = NumberFormat::textToFloat(token, LiteralSettings());
        break;
    case Kind::ttDate:
        expr.Value = token.isEmpty()
                         ? Variant(0)
                         : Variant::fromDateTime(
                               DateTimeFormat::textToDateTime(token, LiteralSettings()));
        break;
    case Kind::ttBoolean:
        expr.Value = token == u"TRUE";
        break;
    case Kind::ttNull:
        expr.Operator = TCustomExpr::opIsNull;
        break;
    default:
        Fail(DataTexts::FilterValueExpected, token);
    }
    // The element is stored before the parser moves on, and the last Next() leaves the token after
    // the condition for Conjunction to inspect.
    m_list.append(expr);
    Next();
}

// --- evaluating ---------------------------------------------------------

bool TqzDBFilter::Evaluate()
{
    if (m_filter.isEmpty())
        return true;
    if (m_list.isEmpty())
        BuildFilter();
    // Each element pushes at most one value more than it pops, so one slot per element is enough.
    m_boolStack.SetLength(int(m_list.size()));
    for (const TCustomExpr &expr : std::as_const(m_list)) {
        if (expr.RecType == TCustomExpr::rtCompare) {
            m_boolStack.Push(Compare(expr));
            continue;
        }
        if (expr.Operator == TCustomExpr::opNot) {
            m_boolStack.Push(!m_boolStack.Pop());
            continue;
        }
        // The right operand was pushed last and comes off first. Both are popped before the
        // operator is applied, because a short-circuited Pop would leave a value behind. For A, B,
        // NOT, AND the stack goes A; A B; A !B; result.
        const bool right = m_boolStack.Pop();
        const bool left = m_boolStack.Pop();
        m_boolStack.Push(expr.Operator == TCustomExpr::opAnd ? left && right : left || right);
    }
    return m_boolStack.Pop();
}

bool TqzDBFilter::Compare(const TCustomExpr &Expr) const
{
    TField *field = m_onFindField ? m_onFindField(Expr.FieldName) : Expr.Field;
    if (!field)
        Fail(DataTexts::FilterFieldNotFound, Expr.FieldName);
    const Variant value = field->Value();
    // A field without a value satisfies the NULL test and nothing else, so even "not equal" is
    // false for it.
    if (value.isNull() || value.isEmpty())
        return Expr.Operator == TCustomExpr::opIsNull;
    if (Expr.Operator == TCustomExpr::opIsNull)
        return false;
    Variant constant = Expr.Value;
    if (!Expr.SecondFieldName.isEmpty()) {
        TField *second = m_onFindField ? m_onFindField(Expr.SecondFieldName) : Expr.SecondField;
        if (!second)
            Fail(DataTexts::FilterFieldNotFound, Expr.SecondFieldName);
        constant = second->Value();
        if (constant.isNull() || constant.isEmpty())
            return false;
    }
    const RegionalSettings &settings = LiteralSettings();
    const TFieldType type = field->DataType();
    // The type of the left field decides how both sides are converted. Integers get their own
    // branch because a double is not exact beyond 2^53.
    if (isIntegerField(type)) {
        const qint64 left = value.toInt64(settings);
        const qint64 right = constant.toInt64(settings);
        // All bits of the right side must be set: 6 with 2 is true, 6 with 3 is false, and 0
        // accepts any value.
        if (Expr.Operator == TCustomExpr::opBitsSet)
            return (left & right) == right;
        return byOrder(Expr.Operator, threeWay(left, right));
    }
    switch (type) {
    case ftBoolean:
        return byOrder(Expr.Operator, threeWay(value.toBool(settings), constant.toBool(settings)));
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return byOrder(Expr.Operator,
                       threeWay(value.toDouble(settings), constant.toDouble(settings)));
    case ftCurrency:
        return byOrder(Expr.Operator,
                       threeWay(value.toCurrency(settings), constant.toCurrency(settings)));
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
        const double left = value.toDateTime(settings);
        // A zero date does not count as earlier than others; otherwise it would pass a "before"
        // condition for every later date.
        if (left == 0
            && (Expr.Operator == TCustomExpr::opLess || Expr.Operator == TCustomExpr::opLessEqual))
            return false;
        return byOrder(Expr.Operator, threeWay(left, constant.toDateTime(settings)));
    }
    default:
        // Text fields, and every other kind compared by its text.
        return compareText(value.toText(settings), constant.toText(settings), Expr.Operator,
                           m_options);
    }
}
