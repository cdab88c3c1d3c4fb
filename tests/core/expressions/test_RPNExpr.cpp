/*
 * Checks the expression compiler and evaluator TqzRPNExpr from expression text to result, with
 * GoogleTest. A fixture fills one test environment with three small functions and a set of
 * one-letter data fields; tables of expression texts are then compiled and evaluated against it,
 * and the value or the exact error message is compared. Later tests drive TqzRPNExpr directly,
 * where the order matters: set the environment and the expression, call Prepare to compile into
 * postfix nodes, then GetValue as often as needed. The last tests compare evaluation through bound
 * field slots with evaluation through the nodes, and let several threads share one environment.
 */
#include "tests/support/ExprTestEnvironment.h"

#include "core/expressions/ExprException.h"
#include "core/expressions/RPNFunction.h"
#include "core/expressions/RPNOperator.h"
#include "core/expressions/RPNToken.h"
#include "core/support/CoreTexts.h"
#include "core/values/DateTimeCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Takes one number and returns its double as a float, so nested calls give powers of two that are
// easy to predict, which ChainsOfOperatorsAreNoNesting relies on.
class TTwiceFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("TWICE"); }
    // One letter per parameter: N demands a Number and B a Boolean, and the string's length fixes
    // the argument count. TWICE('x') therefore fails with a message about parameter 1, counted
    // from one.
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return QStringLiteral("Math"); }
    // Params[0] needs no bounds check, because a call with too few arguments is refused when the
    // expression is compiled.
    void Calc(Variant &Result) override { Result = Params[0].toDouble() * 2; }
};

// Covers the function without parameters. The empty type string means the parentheses are still
// required but must stay empty: both ANSWER and ANSWER(1) are errors.
class TAnswerFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ANSWER"); }
    static QString ParamTypes() { return QString(); }
    static QString Group() { return QStringLiteral("Math"); }
    void Calc(Variant &Result) override { Result = 42; }
};

// Covers several parameters of different kinds. The third one picks the sign placed between the
// two texts, so the result shows that each argument arrived in its own position: JOIN('a'; 'b'; 1
// < 2) gives a+b.
class TJoinFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("JOIN"); }
    static QString ParamTypes() { return QStringLiteral("SSB"); }
    static QString Group() { return QStringLiteral("String"); }
    void Calc(Variant &Result) override
    {
        Result = Params[0].toText() + QChar(Params[2].toBool() ? u'+' : u'-') + Params[1].toText();
    }
};

// GoogleTest builds a new fixture object for each test, so a test may replace fields, variables or
// the context of env without affecting the others.
class RPNExprTest : public ::testing::Test
{
protected:
    RPNExprTest()
    {
        env.RegisterFunction<TTwiceFunction>();
        env.RegisterFunction<TAnswerFunction>();
        env.RegisterFunction<TJoinFunction>();
        // One field per kind of value. N is Null while E is a default-constructed Variant, and the
        // two behave differently: [E] = 0 is true, [N] = 0 is false. C holds 1.5, since the scaled
        // form counts ten-thousandths. Many expected results below are worked out from these
        // values, so changing one means recalculating them.
        env.Fields = {
            {"I", Variant(7)},
            {"J", Variant(2)},
            {"B", Variant(10LL)},
            {"S", Variant("12")},
            {"D", Variant::fromDateTime(45000.5)},
            {"C", Variant(Currency::fromScaled(15000))},
            {"F", Variant(2.5)},
            {"N", Variant::null()},
            {"E", Variant()},
            {"T", Variant(true)},
        };
    }

    ExprTestEnvironment env;
};

// One table row: the expression as UTF-8 text and the value it must give.
struct Case
{
    const char *text;
    Variant expected;
};

void expectCases(const ExprTestEnvironment &env, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        // The try block sits inside the loop so that an unexpected exception fails just its own
        // row and the remaining rows still run.
        try {
            EXPECT_EQ(evaluate(env, QString::fromUtf8(c.text)), c.expected) << c.text;
        } catch (const Exception &error) {
            ADD_FAILURE() << c.text << ": " << error.what();
        }
    }
}

// Number literals are floats, which is why sums of plain literals expect 7.0 and not 7. AND binds
// as tightly as multiplication, and NOT binds tighter than AND: NOT TRUE AND FALSE is (NOT TRUE)
// AND FALSE, hence false, where the other grouping would give true.
TEST_F(RPNExprTest, Precedence)
{
    expectCases(env, {
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"2 * 3 = 6", true},        // relational operators bind loosest
        {"NOT 1 = 2", false},       // NOT 1 is -2
        {"NOT 1 = -2", true},
        {"-5 + 2", -3.0},
        {"(-5)", -5.0},
        {"10 - 2 - 3", 5.0},        // left-associative
        {"8 / 2 / 2", 2.0},
        {"1 < 2 = TRUE", true},
        {"TRUE AND FALSE OR TRUE", true},
        {"NOT TRUE AND FALSE", false},
        {"1 + 2 > 2 AND 1", true},  // 1 + 2 > (2 AND 1) = 3 > 0
        {"-(2 + 3) * 2", -10.0},
        {"((((4))))", 4.0},
        {"twice(1 + 2) * 2", 12.0},
        {"ANSWER() + 1", 43.0},
        {"JOIN('a'; 'b'; 1 < 2)", "a+b"},
    });
}

// A plus or minus is a sign when no left operand precedes it, that is at the start, after another
// operator, after an opening parenthesis or after a semicolon. 2 - -3 is thus 2 - (-3) = 5, and
// NOT -1 inverts the bits of -1 to give 0.
TEST_F(RPNExprTest, SignAfterAnOperatorIsUnary)
{
    expectCases(env, {
        {"2 * -3", -6.0},
        {"2 * +3", 6.0},
        {"2 - -3", 5.0},
        {"- - 2", 2.0},
        {"1 < -1", false},
        {"NOT -1", 0},
        {"TWICE(-2)", -4.0},
        {"JOIN('a'; 'b'; -1 < 0)", "a+b"},
    });
}

TEST_F(RPNExprTest, OperatorsOverValueKinds)
{
    // The left operand often decides the outcome. With + and -, Null on the left counts as zero
    // ([N] - [I] is -7) while Null on the right makes the result Null. A date-time on the left
    // keeps the date kind, but 1 + [D] is a plain float. True counts as -1, so [T] + 1 is 0. AND
    // rounds its operands: 5.6 becomes 6, and 6 AND 3 is 2, where cutting off the fraction would
    // give 1.
    expectCases(env, {
        // integers keep an integer kind, anything else gives a float
        {"[I] + [J]", 9},
        {"[I] - [J]", 5},
        {"[I] * [J]", 14},
        {"[I] / [J]", 3.5},
        {"[I] + [B]", 17LL},
        {"[I] + [F]", 9.5},
        {"[C] * 2", 3.0},
        {"[C] + [C]", 3.0},
        {"[E] + [I]", 7},
        {"[T] + 1", 0.0},
        // Null
        {"[I] + [N]", Variant::null()},
        {"[I] * [N]", Variant::null()},
        {"[N] / 2", Variant::null()},
        {"[N] + [I]", 7},
        {"[N] - [I]", -7},
        // date-times
        {"[D] + 1", Variant::fromDateTime(45001.5)},
        {"[D] - 0.5", Variant::fromDateTime(45000)},
        {"[D] + [I]", Variant::fromDateTime(45007.5)},
        {"[D] - [D]", Variant::fromDateTime(0)}, // a date-time is a number too
        {"1 + [D]", 45001.5},
        {"\"15.03.2023\"", Variant::fromDateTime(45000)},
        {"\"15.03.2023 12:00:00\" = [D]", true},
        // AND, OR
        {"[T] AND [T]", true},
        {"[T] AND FALSE", false},
        {"[T] OR FALSE", true},
        {"[I] AND [J]", 2},
        {"[I] OR [J] + 8", 15.0},
        {"5.6 AND 3", 2},
        {"[N] AND TRUE", Variant::null()},
        // unary operators
        {"-[I]", -7},
        {"-[B]", -10LL},
        {"-[C]", Variant(Currency::fromScaled(-15000))},
        {"-[D]", Variant::fromDateTime(-45000.5)},
        {"-[N]", Variant::null()},
        {"-[S]", -12.0},
        {"+[S]", "12"},
        {"NOT [T]", false},
        {"NOT [I]", -8},
        {"NOT [N]", Variant::null()},
        {"NOT 'true'", false},
    });
}

TEST_F(RPNExprTest, TextOperands)
{
    // One text operand is enough to turn + into concatenation and a comparison into a comparison
    // of texts. [S] holds the text 12, so [S] + 1 is 121 and not 13. Null and empty values add
    // nothing to a text. A doubled quote inside a literal stands for one quote.
    expectCases(env, {
        {"'It''s'", "It's"},
        {"''''", "'"},
        {"'a' + 1", "a1"},
        {"1 + 'a'", "1a"},
        {"[S] + 1", "121"},
        {"'x' + TRUE", "xTrue"},
        {"'a' + [N]", "a"},
        {"[N] + 'a'", "a"},
        {"'a' + [E]", "a"},
        {"'d' + [D]", "d15.03.2023 12:00:00"},
        {"'n' + 2.5", "n2.5"},
        {"'' = [N]", true},          // a text operand makes both texts
        {"'10' < '9'", true},
        {"10 < 9", false},
        {"'a' = 'A'", false},
        {"'abc' < 'abd'", true},
        {"'b' >= 'a'", true},
        {"'a' <> 'a'", false},
        {"'12' = [S]", true},
        {"'ž' > 'z'", true},         // by UTF-16 code unit
    });
}

// Without a text operand, values of different kinds compare by number, so the currency 1.5 equals
// the literal 1.5. Null equals Null and sorts below zero, which makes [N] < 0 true and [N] = 0
// false.
TEST_F(RPNExprTest, Comparisons)
{
    expectCases(env, {
        {"[I] = 7", true},
        {"[I] <> 7", false},
        {"[I] >= 7", true},
        {"[I] <= 6", false},
        {"[I] > [F]", true},
        {"[C] = 1.5", true},
        {"[T] = TRUE", true},
        {"TRUE > FALSE", true},
        {"[D] > 45000", true},
        {"[N] = [N]", true},
        {"[N] < 0", true},
        {"[N] = 0", false},
        {"[N] <> 0", true},
        {"[E] = 0", true},
    });
}

// Pins the full messages, including the line break and the doubled full stop. Positions count from
// one and point at the last character of the offending token: in 1 + #x the token #x covers
// characters 5 and 6, so 6 is reported. At the end of the input the position is the length of the
// text.
TEST_F(RPNExprTest, ErrorTexts)
{
    struct ErrorCase
    {
        const char *text;
        const char *message;
    };
    const ErrorCase cases[] = {
        {"'abc' - 'a'", "Can't calculate abc-a.\r\nOperator not applicable.."},
        {"'abc' * 2", "Can't calculate abc*2.\r\nOperator not applicable.."},
        {"'a' AND TRUE", "Can't calculate aANDTrue.\r\nOperator not applicable.."},
        {"1 / 0", "Can't calculate 1/0.\r\nFloating point division by zero."},
        {"0 / 0", "Can't calculate 0/0.\r\nInvalid floating point operation."},
        {"NOT 'x'",
         "Can't calculate NOT x.\r\nThe text \"x\" cannot be converted to an integer.."},
        {"[N] < 1 + [Nope]", "Can't find data field Nope."},
        {"'abc", "String not terminated in expression >'abc<."},
        {"\"1.1.2020", "Date not terminated in expression >\"1.1.2020<."},
        {"[Amount", "Square Bracket not terminated in expression >[Amount<."},
        {"1 + #x", "Unexpected token >#x< in expression >1 + #x< at position 6."},
        {"(1 + 2", "Token >)< expected but >EOF< found in expression >(1 + 2< at position 6."},
        {"upper + 1", "Unknown ident >upper< in expression >upper + 1<."},
        {"Twice", "Token >(< expected but >EOF< found in expression >Twice< at position 5."},
        {"ANSWER", "Token >(< expected but >EOF< found in expression >ANSWER< at position 6."},
        {"ANSWER(1)", "Token >)< expected but >1< found in expression >ANSWER(1)< at position 8."},
        {"twice(2; 3)",
         "Token >)< expected but >;< found in expression >twice(2; 3)< at position 8."},
        {"JOIN('a')", "Token >;< expected but >)< found in expression >JOIN('a')< at position 9."},
        {"TWICE('x')", "Parameter 1 should be of type Number. Value of parameter is x."},
        {"JOIN('a'; 'b'; 1)", "Parameter 3 should be of type Boolean. Value of parameter is 1."},
        {"", "Expression missing."},
        {"   ", "Expression missing."},
    };
    for (const ErrorCase &c : cases)
        EXPECT_EQ(errorOf(env, QString::fromUtf8(c.text)).toStdString(), c.message) << c.text;
}

// Separates the exception types. Syntax errors, unknown fields and inapplicable operators raise
// EExprException, whereas a literal that is well delimited but has no valid value, such as 31
// February or 1.2.3, raises EConvertError.
TEST_F(RPNExprTest, ErrorsOfOperatorsAndParsingAreExprExceptions)
{
    EXPECT_FALSE(errorOf<EExprException>(env, "'abc' - 'a'").isEmpty());
    EXPECT_FALSE(errorOf<EExprException>(env, "1 +").isEmpty());
    EXPECT_FALSE(errorOf<EExprException>(env, "'abc").isEmpty());
    EXPECT_FALSE(errorOf<EExprException>(env, "[Nope]").isEmpty());
    EXPECT_FALSE(errorOf<EConvertError>(env, "\"31.02.2020\"").isEmpty());
    EXPECT_FALSE(errorOf<EConvertError>(env, "1.2.3").isEmpty());
}

// An operator without its operand, or a closer or separator without its opener, must be reported
// with its position. Input left over after a complete expression is an error too: 1 2 stops at the
// second number and is not evaluated as 1.
TEST_F(RPNExprTest, MissingOperandsAndStrayClosersAreCompileErrors)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1 +", "Unexpected token >EOF< in expression >1 +< at position 3."},
        {"1 + * 2", "Unexpected token >*< in expression >1 + * 2< at position 5."},
        {"* 2", "Unexpected token >*< in expression >* 2< at position 1."},
        {"1 + 2) * 3", "Unexpected token >)< in expression >1 + 2) * 3< at position 6."},
        {"1; 2", "Unexpected token >;< in expression >1; 2< at position 2."},
        {"()", "Unexpected token >)< in expression >()< at position 2."},
        {"TWICE()", "Unexpected token >)< in expression >TWICE()< at position 7."},
        {"NOT", "Unexpected token >EOF< in expression >NOT< at position 3."},
        {"1 2", "Unexpected token >2< in expression >1 2< at position 3."},
    };
    for (const auto &[text, message] : cases)
        EXPECT_EQ(errorOf<EExprException>(env, text), QString::fromUtf8(message)) << text;
}

// The messages name /= and %= as single tokens, so position 4 in 6 /= 2 is that of the equals
// sign.
TEST_F(RPNExprTest, DivideAssignModuloAssignAndPercentAreRefused)
{
    const std::pair<const char *, const char *> cases[] = {
        {"6 /= 2", "Unexpected token >/=< in expression >6 /= 2< at position 4."},
        {"6 %= 2", "Unexpected token >%=< in expression >6 %= 2< at position 4."},
        {"5 % 3", "Unexpected token >%< in expression >5 % 3< at position 3."},
        {"%", "Unexpected token >%< in expression >%< at position 1."},
    };
    for (const auto &[text, message] : cases)
        EXPECT_EQ(errorOf<EExprException>(env, text), QString::fromUtf8(message)) << text;
}

// Nesting deeper than MaxDepth must end in an ordinary exception, whichever construct causes it:
// parentheses, signs, parenthesised right operands or function calls.
TEST_F(RPNExprTest, NestingIsBounded)
{
    const int deep = TqzRPNExpr::MaxDepth + 10;
    // The message has two placeholders. The depth is filled in here, and the expression text
    // follows in the loop, because QString::arg replaces the lowest-numbered placeholder first.
    const QString tooDeep = CoreTexts::ExprTooDeep.arg(QString::number(TqzRPNExpr::MaxDepth));
    const QString texts[] = {
        QString(deep, u'(') + u'1' + QString(deep, u')'),
        QString(deep, u'-') + u'1',
        u'1' + QStringLiteral("+(1").repeated(deep) + QString(deep, u')'),
        QStringLiteral("TWICE(").repeated(deep) + u'1' + QString(deep, u')'),
    };
    for (const QString &text : texts)
        EXPECT_EQ(errorOf<EExprException>(env, text), tooDeep.arg(text)) << text.left(20).toStdString();

    // Stays just under the limit to show that permitted depths still evaluate. The chain has one
    // leading 1 and fine further terms, hence the sum fine + 1.
    const int fine = TqzRPNExpr::MaxDepth - 2;
    EXPECT_EQ(evaluate(env, u'1' + QStringLiteral("+1").repeated(fine)), Variant(double(fine + 1)));
    EXPECT_EQ(evaluate(env, QString(fine, u'(') + u'1' + QString(fine, u')')), Variant(1.0));
}

// A long chain of operators of equal rank is flat, so it must evaluate correctly with more terms
// than MaxDepth allows levels of nesting.
TEST_F(RPNExprTest, ChainsOfOperatorsAreNoNesting)
{
    const int many = TqzRPNExpr::MaxDepth + 20;
    // Each term text is repeated after the first: "a" + "+a" * (many - 1).
    const auto chain = [](const QString &first, const QString &next, int count) {
        return first + next.repeated(count - 1);
    };
    // A local row type with QString, since these texts are assembled at run time and cannot be
    // literals like those of the outer Case.
    struct Case { QString text; Variant expected; };
    const Case cases[] = {
        {chain("1", "+1", many), Variant(double(many))},      // plain doubles
        {chain("[I]", "+[I]", many), Variant(7 * many)},     // integers stay integers
        {chain("[I]", "+[I]", 100000), Variant(700000)},     // no stack per term
        {chain("100", "-1", many), Variant(100.0 - (many - 1))},
        {chain("'a'", "+'b'", many), Variant(u'a' + QString(many - 1, u'b'))},
        {"1+2+'x'", Variant("3x")},                          // left to right: (1 + 2) + 'x'
        {"'x'+1+2", Variant("x12")},
        {"[I]-[J]+[I]*[J]-[J]/[J]", Variant(18.0)},          // ((7 - 2) + 14) - 1.0
        {"1<2=TRUE", Variant(true)},
        {"[N]+[I]+[I]", Variant(14)},                        // Null left of "+"
        {"[I]+[I]+[N]", Variant::null()},
        {"[I]+[N]+[I]", Variant(7)},                         // (7 + Null) is Null, Null + 7 is 7
        {chain("TWICE(", "TWICE(", TqzRPNExpr::MaxDepth - 2) + chain("1", "+1", many)
             + QString(TqzRPNExpr::MaxDepth - 2, u')'),
         Variant(double(many) * std::pow(2.0, TqzRPNExpr::MaxDepth - 2))},
    };
    for (const Case &c : cases) {
        try {
            EXPECT_EQ(evaluate(env, c.text), c.expected) << c.text.left(30).toStdString();
        } catch (const Exception &error) {
            ADD_FAILURE() << c.text.left(30).toStdString() << ": " << error.what();
        }
    }

    // The right operands are evaluated last operator first, as before: the
    // error met first is the one of the rightmost term.
    const std::pair<QString, QString> errors[] = {
        {"[Nope1]+[Nope2]+[Nope3]", "Can't find data field Nope3."},
        {"1+2+'a'-1", "Can't calculate 3a-1.\r\nOperator not applicable.."},
        {chain("1", "+1", many) + QStringLiteral("/0+[Nope]"), "Can't find data field Nope."},
    };
    for (const auto &[text, message] : errors)
        EXPECT_EQ(errorOf(env, text), message) << text.left(30).toStdString();
}

// Names may contain dots, underscores and letters beyond ASCII. Variables supplied by the
// environment are case-sensitive, so order.total is not Order.Total, while variables added to the
// expression itself are found in any case.
TEST_F(RPNExprTest, IdentifiersAndVariables)
{
    env.Variables = {
        {"Order.Total", Variant(150)},
        {"Načrt.Vrednost", Variant(3)},
        {"Čas_žetve", Variant("poletje")},
        {"Empty.Value", Variant::null()},
    };
    expectCases(env, {
        {"Order.Total > 100", true},
        {"Načrt.Vrednost * 2", 6.0},
        {"Čas_žetve + '!'", "poletje!"},
        {"1 \u2003+ 2 \u2713", 3.0}, // characters beyond Latin-1 that are no letters are blanks
    });
    EXPECT_EQ(errorOf(env, "order.total"),
              QStringLiteral("Unknown ident >order.total< in expression >order.total<."));

    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.Variables().Add("Rate", 2.0);
    expr.SetExpression("rate * 3 + RATE");
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant(8.0));
    // The value is changed without a new Prepare. Compiled nodes read the variable at evaluation
    // time, so the result goes from 2 * 3 + 2 = 8 to 10 * 3 + 10 = 40.
    expr.Variables().VarByName("RATE").Value = 10.0;
    EXPECT_EQ(expr.GetValue(), Variant(40.0));
    EXPECT_THROW(expr.Variables().VarByName("Other"), EExprException);
}

// Accepting a name at compile time does not supply its value. The callback lets Prepare succeed,
// and the failure appears only in GetValue.
TEST_F(RPNExprTest, HostVariablesAndDataFieldsNeedTheirResolver)
{
    ExprTestEnvironment bare;
    EXPECT_EQ(errorOf(bare, "[Amount]"), QStringLiteral("Can't find data field Amount."));

    TqzRPNExpr expr;
    expr.SetEnvironment(&bare);
    expr.SetOnIsVariable([](TqzRPNExpr *, const QString &, bool &value) { value = true; });
    expr.SetExpression("Some.Value");
    expr.Prepare();
    // The inner handler checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                expr.GetValue();
            } catch (const EExprException &error) {
                EXPECT_EQ(error.message(), QStringLiteral("Can't find variable Some.Value."));
                throw;
            }
        },
        EExprException);

    // Without an environment, Prepare still works for both variables and fields; evaluation must
    // throw an exception instead of using a missing environment.
    TqzRPNExpr alone; // no environment at all
    alone.SetOnIsVariable([](TqzRPNExpr *, const QString &, bool &value) { value = true; });
    alone.SetExpression("X + 1");
    alone.Prepare();
    EXPECT_THROW(alone.GetValue(), EExprException);
    alone.SetExpression("[F]");
    alone.Prepare();
    EXPECT_THROW(alone.GetValue(), EExprException);
}

TEST_F(RPNExprTest, CompilesToPostfix)
{
    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.SetExpression("a + b * 2 - TWICE(-x)");
    // May be set after SetExpression, because names are resolved during Prepare. It accepts any
    // name, so a, b and x compile without having values.
    expr.SetOnIsVariable([](TqzRPNExpr *, const QString &, bool &value) { value = true; });
    expr.Prepare();
    QStringList nodes;
    for (const auto &node : expr.RPNList())
        nodes << node->GetString();
    EXPECT_EQ(nodes.join(u' '), QStringLiteral("a b 2 * + x - TWICE -"));
    // First gives the index of the node where the operand tree of a node begins. For the sign at 6
    // that is x at 5, for the final subtraction at 8 it is a at 0, and a leaf such as x at 5 names
    // itself.
    EXPECT_EQ(expr.RPNList().at(5)->First(), 5);
    EXPECT_EQ(expr.RPNList().at(6)->First(), 5);
    EXPECT_EQ(expr.RPNList().at(8)->First(), 0);
    // Both minus nodes print as the same character, so only the operator type shows that node 6 is
    // the sign and not the subtraction.
    EXPECT_EQ(static_cast<TRPNOperator *>(expr.RPNList().at(6).get())->OperatorType,
              RPNToken::UnaryMinus);
}

// Two separators are independent. The expression's own one governs how literals are read and
// starts as a point, even where the region uses a comma; the region's one governs how numbers turn
// into text, giving x1,5. A decimal comma does not clash with function arguments, as those are
// separated by semicolons.
TEST_F(RPNExprTest, DecimalSeparatorsOfTheExpressionAndTheRegion)
{
    ExprContext context;
    context.Settings.DecimalSeparator = u',';
    context.Settings.ThousandSeparator = u'.';
    env.SetContext(context);
    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.SetExpression("1.5 + 1");
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant(2.5));
    expr.SetExpression("'x' + 1.5");
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant("x1,5"));
    expr.SetDecimalSeparator(u',');
    expr.SetExpression("TWICE(1,25)");
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant(2.5));
}

// The node count shows when compilation happens: 1 + 1 gives three nodes, two operands and the
// operator, and the literal 2 gives one. Changing the environment makes the compiled nodes
// unusable until Prepare runs again.
TEST_F(RPNExprTest, PreparingAgainReplacesTheNodes)
{
    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.SetExpression("1 + 1");
    expr.Prepare();
    EXPECT_EQ(expr.RPNList().size(), 3u);
    expr.SetExpression("2");
    EXPECT_EQ(expr.GetValue(), Variant(2.0)); // takes effect at the next Prepare
    expr.Prepare();
    EXPECT_EQ(expr.RPNList().size(), 1u);
    EXPECT_EQ(expr.GetValue(), Variant(2.0));

    ExprTestEnvironment other;
    expr.SetEnvironment(&other); // compiled against the first one
    EXPECT_THROW(expr.GetValue(), Exception);
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant(2.0));
}

TEST_F(RPNExprTest, EnvironmentRegistry)
{
    EXPECT_EQ(env.GetDescription(), QStringLiteral("qzExpr"));
    TRPNFunctionClass other = TRPNFunctionClass::Of<TAnswerFunction>();
    // Differs from TWICE only in case, which makes it a duplicate. If it replaced the first entry,
    // TWICE(2) would no longer give 4.
    other.FunctionName = QStringLiteral("twice");
    env.RegisterFunction(other); // the first registration stays
    EXPECT_EQ(evaluate(env, "TWICE(2)"), Variant(4.0));
    QStringList names;
    for (const TRPNFunctionClass *function : env.FunctionList())
        names << function->FunctionName;
    // The list comes back sorted by name, not in the order of registration, and holds no second
    // entry for the refused duplicate.
    EXPECT_EQ(names, QStringList({"ANSWER", "JOIN", "TWICE"}));
    EXPECT_EQ(env.FindFunctionClass("join")->ParamTypes, QStringLiteral("SSB"));
    EXPECT_EQ(env.FindFunctionClass("nope"), nullptr);
}

// An environment that binds field names to slots while compiling, which
// lets plain arithmetic over doubles take the shortcut past the nodes.
class SlotEnvironment : public ExprTestEnvironment
{
public:
    // The slot is the field's position among the keys, and -1 means the name cannot be bound.
    // Adding or removing a field shifts the positions, so Fields must stay unchanged between
    // compiling and evaluating.
    int DataFieldSlot(const QString &FieldName) const override
    {
        return Fields.contains(FieldName) ? int(Fields.keys().indexOf(FieldName)) : -1;
    }
    void CalcDataFieldAt(int Slot, const QString &FieldName, Variant &Result) const override
    {
        ++slotCalls;
        // Confirms that the slot handed out at compile time still belongs to the field name passed
        // along with it.
        EXPECT_EQ(Fields.keys().indexOf(FieldName), Slot);
        CalcDataField(FieldName, Result);
    }
    // Mutable because the counting happens in a const method. It is a plain int, so this
    // environment suits a single thread.
    mutable int slotCalls = 0;
};

// Evaluates each text in two environments with equal fields, one binding slots and one not, and
// requires the same value and the same error text. The list mixes plain float arithmetic with
// cases the shortcut must get right or leave to the nodes: NaN comparisons, division by zero,
// other value kinds and an unknown field.
TEST_F(RPNExprTest, BoundFieldsGiveWhatTheNodesGive)
{
    SlotEnvironment bound;
    bound.Fields = env.Fields;
    bound.Fields.insert("Zero", Variant(0.0));
    bound.Fields.insert("Nan", Variant(std::nan("")));
    env.Fields = bound.Fields;
    const char *texts[] = {
        "[F] * [F] * (1 + [F] / 100)", "-[F] + 2 - +[F]", "[F] * 2 > 4", "[F] = 2.5",
        "[F] <> 2.5", "[Nan] < 1", "[Nan] <> 1", "[Nan] = [Nan]",
        "[F] / [Zero]", "[Zero] / [Zero]",   // the nodes raise the errors
        "[I] * [F]", "[I] + [I]", "[N] + [F]", "[S] + [F]", "[D] + [F]", // other kinds
        "[F] * 2 > 4 = TRUE", "[F] + [Nope]",
    };
    for (const char *text : texts) {
        Variant viaNodes;
        Variant viaSlots;
        QString nodesError;
        QString slotsError;
        try {
            viaNodes = evaluate(env, text);
        } catch (const Exception &error) {
            nodesError = error.message();
        }
        try {
            viaSlots = evaluate(bound, text);
        } catch (const Exception &error) {
            slotsError = error.message();
        }
        EXPECT_EQ(viaSlots, viaNodes) << text;
        EXPECT_EQ(slotsError.toStdString(), nodesError.toStdString()) << text;
    }
    // Without this check the test would also pass if no slot were ever used, as it would then
    // compare the nodes with themselves.
    EXPECT_GT(bound.slotCalls, 0);
}

// Several threads compile and evaluate their own expressions against one
// environment, as run threads of scripts share the program's registry.
TEST_F(RPNExprTest, ThreadsShareOneEnvironment)
{
    // Set before any thread starts; the threads only read the environment and keep their changing
    // state in their own expression.
    env.Variables = {{"Rate", Variant(3)}};
    constexpr int threadCount = 8;
    // Threads count mismatches here and the main thread makes the single assertion after joining
    // them.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value, because the loop variable changes while earlier threads are
        // still running.
        threads.emplace_back([this, t, &failures] {
            TqzRPNExpr expr;
            expr.SetEnvironment(&env);
            expr.SetOnIsVariable([this](TqzRPNExpr *, const QString &name, bool &value) {
                value = env.Variables.contains(name);
            });
            expr.Variables().Add("Own", t);
            // The right-hand text is the result for Own = t: doubling t + 7 and multiplying by
            // Rate = 3 gives (t + 7) * 6, for t = 1 the text 48x.
            expr.SetExpression("TWICE(Own + [I]) * Rate + 'x' = '" + QString::number((t + 7) * 6)
                               + "x'");
            expr.Prepare();
            for (int i = 0; i < 2000; ++i) {
                // Own alternates between t and t + 1, so the comparison must alternate between
                // true and false. A value left over from the previous round or taken from another
                // thread's expression would show up as a failure.
                expr.Variables().VarByName("Own").Value = t + i % 2;
                const bool expected = i % 2 == 0;
                if (expr.GetValue() != Variant(expected))
                    ++failures;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
