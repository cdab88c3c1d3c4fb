/*
 * Evaluates expression texts and compares the values or error messages of the built-in functions
 * with tables. The fixture registers the library in an environment with a fixed clock and a few
 * fields and variables, and expectCases() and expectErrors() run the tables against it. Tests that
 * need state between evaluations use TqzRPNExpr directly: set the environment and the expression,
 * call Prepare(), then GetValue(). Aggregates add a DoAggregate() per row in between, with the
 * field V changed before each step. The last tests compare the registered functions with a full
 * list and check how a host can add its own.
 */
#include "tests/support/ExprTestEnvironment.h"

#include "core/expressions/ExprException.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/TextSizeLimit.h"
#include "core/support/CoreTexts.h"
#include "core/values/DateTimeCodec.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// A date at midnight. Dates and times are plain doubles that can be added, as Clock does.
Variant date(int year, int month, int day)
{
    return Variant::fromDateTime(DateTimeCodec::encodeDate(year, month, day));
}

Variant time(int hour, int minute, int second)
{
    return Variant::fromDateTime(DateTimeCodec::encodeTime(hour, minute, second, 0));
}

// Wednesday, 15 May 2024, 13:45:30.
const double Clock = DateTimeCodec::encodeDate(2024, 5, 15)
                     + DateTimeCodec::encodeTime(13, 45, 30, 0);

// Google Test builds a new fixture for each test, so changes to the fields or the context in one
// test do not reach the next.
class ExprFunctionsTest : public ::testing::Test
{
protected:
    ExprFunctionsTest()
    {
        // The true also registers the five aggregates, which the tests of AggregateTest depend on.
        RegisterFunctions(env, true);
        ExprContext context;
        // With a fixed clock DATE(), TIME(), NOW() and LASTWEEKDAY() have constant results. The
        // lambda needs no capture because Clock is at namespace scope.
        context.Clock = [] { return Clock; };
        env.SetContext(context);
        // C is the amount 1.5, as Currency counts in ten-thousandths: 15000 / 10000. V is the
        // field that the aggregate tests overwrite row by row.
        env.Fields = {
            {"I", Variant(7)},
            {"C", Variant(Currency::fromScaled(15000))},
            {"N", Variant::null()},
            {"V", Variant(1)},
        };
        // Variables are written bare in an expression, dot included, while fields stand in square
        // brackets.
        env.Variables = {{"Null.Var", Variant::null()}, {"Some.Var", Variant("x")}};
    }

    // An exception is turned into a failure naming its expression, so one broken case does not
    // hide the rest of the table. The texts are read as UTF-8 because some contain letters such as
    // č.
    void expectCases(std::initializer_list<std::pair<const char *, Variant>> cases)
    {
        for (const auto &[text, expected] : cases) {
            try {
                EXPECT_EQ(evaluate(env, QString::fromUtf8(text)), expected) << text;
            } catch (const Exception &error) {
                ADD_FAILURE() << text << ": " << error.what();
            }
        }
    }

    // Compares the whole message, including the quoted expression and the position, so a change of
    // wording in the evaluator shows up here.
    void expectErrors(std::initializer_list<std::pair<const char *, const char *>> cases)
    {
        for (const auto &[text, message] : cases)
            EXPECT_EQ(errorOf(env, QString::fromUtf8(text)).toStdString(), message) << text;
    }

    ExprTestEnvironment env;
};

TEST_F(ExprFunctionsTest, Logical)
{
    // Functions must work as operands with normal precedence: [I] is 7, so [I] + IF([I] > 5; 1; 2)
    // * 2 is 7 + 1 * 2 = 9, and 1 + GUARD(1 / 0; 2) * 3 is 1 + 2 * 3 = 7. Null equals Null, which
    // is why IF([N] = [N]; 1; 2) gives 1. An empty text is not Null.
    expectCases({
        {"IF(1 = 1; 'yes'; 1 / 0)", "yes"},
        {"IF(1 = 2; 'yes'; 'no')", "no"},
        {"IF([N] = [N]; 1; 2)", 1.0},
        {"IF(TRUE; 1; [Nope])", 1.0},     // the branch not taken is not evaluated
        {"IF(FALSE; [Nope]; 2)", 2.0},
        {"[I] + IF([I] > 5; 1; 2) * 2", 9.0},
        {"GUARD(STRTONUM('abc'); -1)", -1.0},
        {"GUARD(STRTONUM('4'); -1)", 4.0},
        {"1 + GUARD(1 / 0; 2) * 3", 7.0},  // the cursor is right after a caught error
        {"ISNULL(Null.Var)", true},
        {"ISNULL(Some.Var)", false},
        {"ISNULL([N])", true},
        {"ISNULL([I])", false},
        {"ISNULL(1 + [N])", true},
        {"ISNULL('')", false},
        {"[I] + IF(ISNULL([I] + 1); 1; 2)", 9.0}, // ISNULL of an expression as a right operand
        {"IF(ISNULL([I] * 2); 'n'; 'v') + IF(ISNULL(Null.Var); 'n'; 'v')", "vn"},
    });
    // A condition must be a real Boolean: 1 does not count as true, nor Null as false. GUARD
    // protects only its first argument, so an error in the second one comes out even when the
    // first is fine. ISNULL does not hide an unknown name.
    expectErrors({
        {"IF(1 = 2; 'yes'; STRTONUM('x'))", "Invalid number x."},
        {"IF(1; 2; 3)", "Parameter 1 should be of type Boolean. Value of parameter is 1."},
        {"IF([N]; 2; 3)", "Parameter 1 should be of type Boolean. Value of parameter is ."},
        {"GUARD(5; 1 / 0)", "Can't calculate 1/0.\r\nFloating point division by zero."},
        {"ISNULL(Missing.Var + 1)", "Unknown ident >Missing.Var< in expression >ISNULL(Missing.Var + 1)<."},
    });
}

TEST_F(ExprFunctionsTest, GuardKeepsThePreviousValueWhenItsArgumentFails)
{
    // Evaluates one prepared expression twice. With X as "5" the result is 5 + 1 = 6. With "bad"
    // STRTONUM fails, GUARD gives its second argument and the result is 0 + 1 = 1, with nothing
    // left over from the first run.
    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.Variables().Add("X", "5");
    expr.SetExpression("GUARD(STRTONUM(X); 0) + 1");
    expr.Prepare();
    EXPECT_EQ(expr.GetValue(), Variant(6.0));
    // The value is changed in place without another Prepare(), so GetValue() has to read the
    // variable afresh.
    expr.Variables().VarByName("X").Value = "bad";
    EXPECT_EQ(expr.GetValue(), Variant(1.0));
}

TEST_F(ExprFunctionsTest, DatesAndTimes)
{
    // Week days run from 1 for Sunday to 7 for Saturday. LASTWEEKDAY goes back from Wednesday 15
    // May: 5 is Thursday, which was 6 days ago, on the 9th. INCMONTH cuts the day to the length of
    // the target month, so 31 March 2024 less 13 months is 28 February 2023. Weeks start on Monday
    // and belong to the year that holds most of their days, so 3 January 2021 is still in week 53
    // and 30 December 2024 already in week 1.
    expectCases({
        {"DATE()", date(2024, 5, 15)},
        {"TIME()", Variant::fromDateTime(DateTimeCodec::timePart(Clock))},
        {"NOW()", Variant::fromDateTime(Clock)},
        {"DAYOFWEEK(DATE())", 4},
        {"DAYOFWEEK(ENCODEDATE(2024; 5; 12))", 1},
        {"DAYOFWEEK(ENCODEDATE(2024; 5; 18))", 7},
        {"LASTWEEKDAY(1)", date(2024, 5, 12)},
        {"LASTWEEKDAY(4)", date(2024, 5, 15)},   // today counts
        {"LASTWEEKDAY(5)", date(2024, 5, 9)},
        {"DAYSINMONTH(2024; 2)", 29},
        {"DAYSINMONTH(2023; 2)", 28},
        {"DAYSINMONTH(1900; 2)", 28},
        {"DAYSINMONTH(2023; 12)", 31},
        {"DAY(NOW())", 15},
        {"MONTH(NOW())", 5},
        {"YEAR(NOW())", 2024},
        {"DAY(45000)", 15},                      // a double counts as a date
        {"WEEK(ENCODEDATE(2021; 1; 3))", 53},
        {"WEEK(DATE())", 20},
        {"WEEK(ENCODEDATE(2024; 12; 30))", 1},
        {"INCMONTH(ENCODEDATE(2024; 1; 31); 1)", date(2024, 2, 29)},
        {"INCMONTH(ENCODEDATE(2024; 3; 31); -13)", date(2023, 2, 28)},
        {"INCMONTH(NOW(); -5)",
         Variant::fromDateTime(DateTimeCodec::encodeDate(2023, 12, 15)
                               + DateTimeCodec::encodeTime(13, 45, 30, 0))},
        {"ENCODEDATE(2024; 2; 29)", date(2024, 2, 29)},
        {"ENCODETIME(23; 59; 59)", time(23, 59, 59)},
        {"ENCODEDATE(2024.4; 2; 1.5)", date(2024, 2, 2)}, // integers round halves to even
    });
    // LASTWEEKDAY refuses 1.5, whereas ENCODEDATE above rounds its arguments. A Null or a text is
    // not taken as a date.
    expectErrors({
        {"LASTWEEKDAY(0)", "Week day 0 is not a whole number from 1 (Sunday) to 7 (Saturday)."},
        {"LASTWEEKDAY(1.5)", "Week day 1.5 is not a whole number from 1 (Sunday) to 7 (Saturday)."},
        {"LASTWEEKDAY(8)", "Week day 8 is not a whole number from 1 (Sunday) to 7 (Saturday)."},
        {"DAYSINMONTH(2023; 13)", "Month 13 is not a whole number from 1 to 12."},
        {"DAY('x')", "Parameter 1 should be of type DateTime. Value of parameter is x."},
        {"DAY([N])", "Parameter 1 should be of type DateTime. Value of parameter is ."},
        {"DAYSINMONTH([N]; 1)", "Parameter 1 should be of type Number. Value of parameter is ."},
    });
    // Only the exception type is checked here, not the wording: 2023 has no 29 February, and hour
    // 24 is out of range.
    EXPECT_FALSE(errorOf<EConvertError>(env, "ENCODEDATE(2023; 2; 29)").isEmpty());
    EXPECT_FALSE(errorOf<EConvertError>(env, "ENCODETIME(24; 0; 0)").isEmpty());
}

TEST_F(ExprFunctionsTest, Conversions)
{
    // STRTODATE works out the order of the parts. Four digits are the year and a part above 12
    // must be the day, so '2020/31/12' is 31 December. In '05-06-2020' both parts could be the
    // month, and the regional order, here day first, makes it 5 June. The IS functions answer
    // false for Null instead of failing. FORMAT goes by the type of the value: numbers and dates
    // use the pattern, a text passes unchanged and Null stays Null.
    expectCases({
        {"STRTONUM('12.5')", 12.5},
        {"STRTONUM('1,234.56')", 1234.56},
        {"STRTONUM(' -3 ')", -3.0},
        {"STRTONUM(5)", 5.0},
        {"ISNUM('12')", true},
        {"ISNUM(12)", true},
        {"ISNUM('x')", false},
        {"ISNUM([N])", false},
        {"STRTODATE('2020-12-31')", date(2020, 12, 31)},
        {"STRTODATE('31.12.2020')", date(2020, 12, 31)},
        {"STRTODATE('12/31/2020')", date(2020, 12, 31)},
        {"STRTODATE('2020/31/12')", date(2020, 12, 31)},
        {"STRTODATE('05-06-2020')", date(2020, 6, 5)}, // ambiguous: the regional order
        {"ISDATE('2020-12-31')", true},
        {"ISDATE('2020')", false},
        {"ISDATE('2020-13-45')", false},
        {"ISDATE([N])", false},
        {"STRTOTIME('13:45:30')", time(13, 45, 30)},
        {"ISTIME('13:45')", true},
        {"ISTIME('x')", false},
        {"NUMTOSTR(1.5)", "1.5"},
        {"NUMTOSTR(1 / 3)", "0.333333333333333"},
        {"NUMTOSTR([I])", "7"},
        {"DATETOSTR(DATE())", "15.05.2024"},
        {"TIMETOSTR(NOW())", "13:45:30"},
        {"FORMAT('0.00'; 3.14159)", "3.14"},
        {"FORMAT('#,##0.00'; 1234.5)", "1,234.50"},
        {"FORMAT('0.00'; [C])", "1.50"},
        {"FORMAT('yyyy'; NOW())", "2024"},
        {"FORMAT('dd.mm.yyyy hh:nn'; NOW())", "15.05.2024 13:45"},
        {"FORMAT('x'; 'text')", "text"},
        {"FORMAT('0'; [N])", Variant::null()},
    });
    // A date needs two separators, so '2020' and '1-2' fail before their parts are read. With both
    // present, the message names just the part that is not a number.
    expectErrors({
        {"STRTONUM('x')", "Invalid number x."},
        {"STRTODATE('2020')", "Cannot find two separators in the string."},
        {"STRTODATE('1-2')", "Cannot find two separators in the string."},
        {"STRTODATE('2020-1x-3')", "The text \"1x\" cannot be converted to an integer."},
        {"NUMTOSTR('1')", "Parameter 1 should be of type Number. Value of parameter is 1."},
        {"DATETOSTR([N])", "Parameter 1 should be of type DateTime. Value of parameter is ."},
    });
    // The text splits well into three numbers, but month 13 and day 45 make no date. ISDATE gives
    // false for the same text.
    EXPECT_FALSE(errorOf<EConvertError>(env, "STRTODATE('2020-13-45')").isEmpty());
}

TEST_F(ExprFunctionsTest, ConversionsUnderADecimalComma)
{
    // Works on a copy of the current context so that the fixed clock is kept; only the settings
    // differ when it is put back.
    ExprContext context = env.Context();
    context.Settings.DecimalSeparator = u',';
    context.Settings.ThousandSeparator = u'.';
    context.Settings.DateSeparator = u'/';
    context.Settings.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    env.SetContext(context);
    // Reading is more lenient than writing. '1.234,56' and '1,234.56' both give 1234.56, the later
    // mark being read as the decimal one, while NUMTOSTR and FORMAT use the comma that is set.
    // '05-06-2020' is now 6 May because the month comes first, but '31.12.2020' stays 31 December,
    // since 31 cannot be a month.
    expectCases({
        {"STRTONUM('1.234,56')", 1234.56},
        {"STRTONUM('1,234.56')", 1234.56},
        {"STRTONUM('12.5')", 12.5},
        {"NUMTOSTR(1.5)", "1,5"},
        {"FORMAT('0.00'; 3.14159)", "3,14"},
        {"STRTODATE('05-06-2020')", date(2020, 5, 6)},
        {"STRTODATE('31.12.2020')", date(2020, 12, 31)},
        {"DATETOSTR(DATE())", "05/15/2024"},
    });
}

TEST_F(ExprFunctionsTest, NumberReaderTakesOnlySignDigitsPointAndExponent)
{
    // Common number readers take words such as inf and nan, so these must be turned away
    // explicitly. 1e400 is well formed but larger than a double can hold, about 1.8e308, and is
    // refused instead of becoming infinity.
    expectCases({
        {"ISNUM('inf')", false},
        {"ISNUM('nan')", false},
        {"ISNUM('infinity')", false},
        {"ISNUM('-Infinity')", false},
        {"ISNUM('+-1')", false},
        {"ISNUM('1e400')", false},
        {"ISNUM('-1')", true},
        {"ISNUM('+1.5e2')", true},
        {"STRTONUM('+1.5e2')", 150.0},
        {"STRTONUM('-.5')", -0.5},
        {"GUARD(STRTONUM('nan'); -1)", -1.0},
    });
    // The message quotes the text with its letters as typed, so NaN stays NaN.
    expectErrors({
        {"STRTONUM('inf')", "Invalid number inf."},
        {"STRTONUM('NaN')", "Invalid number NaN."},
        {"STRTONUM('infinity')", "Invalid number infinity."},
        {"STRTONUM('+-1')", "Invalid number +-1."},
        {"STRTONUM('1,2,3')", "Invalid number 1.2,3."}, // as prepared for reading
    });
}

// The quotes need care when reading these cases: inside an expression two single quotes stand for
// one, and the C++ literal doubles its backslashes. SQLENCODE('It''s') thus receives It's and
// returns it with the quote doubled.
TEST_F(ExprFunctionsTest, Text)
{
    // Text positions count from 1, and COPY treats 0 as 1, but CSVCOL counts columns from 0. POS
    // heeds case while REPLACE ignores it. PAD with 'L' keeps the right end of a text that is too
    // long, so '12345' becomes 345; otherwise it keeps the left end. INCSTRING carries leftwards
    // past other characters, as in A-9 to B-0, and grows when the carry runs out: 99 to 100, Z to
    // ZA. CHR wraps at 256, so 321 is 65, an A.
    expectCases({
        {"COPY('abcdef'; 2; 3)", "bcd"},
        {"COPY('abc'; 0; 2)", "ab"},
        {"COPY('abc'; 2; 10)", "bc"},
        {"COPY('abc'; 2; 0)", ""},
        {"COPY('abc'; 5; 1)", ""},
        {"POS('x'; 'abc')", 0},
        {"POS('c'; 'abc')", 3},
        {"POS(''; 'abc')", 0},
        {"POS('B'; 'abc')", 0},
        {"PAD('7'; '0'; 'L'; 3)", "007"},
        {"PAD('12345'; '0'; 'L'; 3)", "345"},
        {"PAD('7'; '*'; 'R'; 3)", "7**"},
        {"PAD('12345'; '*'; 'R'; 3)", "123"},
        {"PAD('7'; '*'; 'l'; 3)", "7**"},  // the side is case-sensitive
        {"PAD('7'; '*'; 'L'; 0)", ""},
        {"STRINGOFCHAR('ab'; 3)", "aaa"},
        {"STRINGOFCHAR('x'; 0)", ""},
        {"TRIM(' \t a b ' + NEWLINE())", "a b"},
        {"LEN('abc')", 3},
        {"LEN([N])", 0},
        {"LEN('č')", 1},
        {"INCSTRING('')", "00001"},
        {"INCSTRING('A9')", "B0"},
        {"INCSTRING('99')", "100"},
        {"INCSTRING('Z')", "ZA"},
        {"INCSTRING('zz')", "zaa"},
        {"INCSTRING('-')", "A-"},
        {"INCSTRING('A-9')", "B-0"},
        {"INCSTRING('a1')", "a2"},
        {"REPLACE('Hello hello'; 'HELLO'; 'bye')", "bye bye"},
        {"REPLACE('abc'; ''; 'x')", "abc"},
        {"CSVCOL('a;b;c'; 1; ';')", "b"},
        {"CSVCOL('a;b;c'; 3; ';')", ""},
        {"CSVCOL('a;b;c'; -1; ';')", ""},
        {"CSVCOL('a,,c'; 1; ',')", ""},
        {"CSVCOL('a;b'; 0; ';;')", "a;b"},
        {"URLENCODE('a b&c')", "a%20b%26c"},
        {"URLENCODE('č-_.!~*''()')", "%C4%8D-_.!~*'()"},
        {"SQLENCODE('50% off')", "50\\% off"},
        {"SQLENCODE('It''s')", "It''s"},
        {"QUOTE('a;b')", "a\\;b"},
        {"QUOTE('\"%''\\')", "\\\"\\%\\'\\\\"},
        {"CAPITALIZE('hello wORLD')", "Hello World"},
        {"CAPITALIZE('čas ŠOLA žaba')", "čas Šola Žaba"},
        {"CAPITALIZE('')", ""},
        {"UPPER('straße')", "STRASSE"},
        {"LOWER('ČAS')", "čas"},
        {"UPPER([N])", ""},
        {"upper('x')", "X"},
        {"CHR(65)", "A"},
        {"CHR(321)", "A"},
        {"NEWLINE()", "\r\n"},
        {"UTF8DECODE('Ã©')", "é"},
        {"UTF8DECODE('â‚¬')", "€"},
        {"UTF8DECODE('plain')", "plain"},
    });
    // Arguments are not converted: UPPER refuses a number, and COPY refuses '1' as a position. A
    // function name without parentheses is an error and not a variable. Positions count from 1, so
    // in NOW(1) the unexpected 1 is at position 5.
    expectErrors({
        {"PAD('7'; ''; 'L'; 3)", "The character argument of PAD is empty."},
        {"STRINGOFCHAR(''; 2)", "The character argument of STRINGOFCHAR is empty."},
        {"UPPER(1)", "Parameter 1 should be of type String. Value of parameter is 1."},
        {"COPY('abc'; '1'; 2)", "Parameter 2 should be of type Number. Value of parameter is 1."},
        {"Upper", "Token >(< expected but >EOF< found in expression >Upper< at position 5."},
        {"NOW", "Token >(< expected but >EOF< found in expression >NOW< at position 3."},
        {"NOW(1)", "Token >)< expected but >1< found in expression >NOW(1)< at position 5."},
    });
}

// Restores the program's text size limit when a test changed it.
struct TextSizeLimitGuard
{
    // Read when the guard is built, so the guard must come before the first setProgram(). The
    // destructor also runs when a failed assertion leaves the test early.
    const qint64 saved = TextSizeLimit::program();
    ~TextSizeLimitGuard() { TextSizeLimit::setProgram(saved); }
};

TEST_F(ExprFunctionsTest, TextsBuiltToAGivenSizeAreBounded)
{
    const TextSizeLimitGuard guard;
    EXPECT_EQ(TextSizeLimit::program(), 100 * 1024 * 1024);
    // The size is worked out before anything is built, so these cases need no huge memory. In the
    // REPLACE case 100000 matches of 100000 characters each make 10000000000, which no longer fits
    // into 32 bits.
    expectErrors({
        {"STRINGOFCHAR('a'; 2000000000)",
         "STRINGOFCHAR would build a text of 2000000000 characters, more than the 104857600 allowed."},
        {"PAD('7'; '0'; 'L'; 2000000000)",
         "PAD would build a text of 2000000000 characters, more than the 104857600 allowed."},
        {"REPLACE(STRINGOFCHAR('a'; 100000); 'A'; STRINGOFCHAR('b'; 100000))",
         "REPLACE would build a text of 10000000000 characters, more than the 104857600 allowed."},
    });

    // A limit of 10 makes the boundary easy to test: exactly 10 characters pass and 11 do not.
    TextSizeLimit::setProgram(10);
    // The limit is on the result that is built, not on the input. Twelve characters may shrink to
    // six, and an empty search text returns the input as it is, even though that is longer than
    // 10.
    expectCases({
        {"STRINGOFCHAR('a'; 10)", "aaaaaaaaaa"},
        {"PAD('7'; '0'; 'L'; 10)", "0000000007"},
        {"PAD('7'; '0'; 'R'; 10)", "7000000000"},
        {"REPLACE('aaaaa'; 'A'; 'bb')", "bbbbbbbbbb"},
        {"REPLACE('aaaaaaaaaaaa'; 'a'; '')", ""},
        {"REPLACE('aaaaaaaaaaaa'; 'aa'; 'b')", "bbbbbb"},
        {"REPLACE('abababababab'; ''; 'x')", "abababababab"},
        {"COPY('aaaaaaaaaaaa'; 1; 100)", "aaaaaaaaaaaa"}, // cuts, never builds
    });
    // REPLACE counts what remains as well as what is inserted: 'aaa' holds one 'aa', so the result
    // would have 3 - 2 + 10 = 11 characters.
    expectErrors({
        {"STRINGOFCHAR('a'; 11)", "STRINGOFCHAR would build a text of 11 characters, more than the 10 allowed."},
        {"PAD('7'; '0'; 'R'; 11)", "PAD would build a text of 11 characters, more than the 10 allowed."},
        {"REPLACE('aaaaaa'; 'A'; 'bb')", "REPLACE would build a text of 12 characters, more than the 10 allowed."},
        {"REPLACE('aaa'; 'aa'; '1234567890')", "REPLACE would build a text of 11 characters, more than the 10 allowed."},
    });

    // A negative limit is stored as 0. That still permits a text of no characters, as the line
    // after next shows.
    TextSizeLimit::setProgram(-5);
    EXPECT_EQ(TextSizeLimit::program(), 0);
    EXPECT_EQ(evaluate(env, "STRINGOFCHAR('a'; 0)"), Variant(QString()));
}

TEST_F(ExprFunctionsTest, Guid)
{
    const QString first = evaluate(env, "GUID()").toText();
    const QString second = evaluate(env, "GUID()").toText();
    // Braces, upper-case hexadecimal digits and groups of 8, 4, 4, 4 and 12, anchored at both ends
    // so that nothing else may surround them.
    const QRegularExpression form(
        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // Two evaluations must differ, so the result may not be kept from one call to the next.
    EXPECT_NE(first, second);
}

TEST_F(ExprFunctionsTest, System)
{
    // Set for this process only and removed at the end. The second name is not set by the test,
    // and ENVVAR returns an empty text for it instead of an error.
    qputenv("BRIMVALE_EXPR_TEST", "on");
    // The check digit weighs the digits 3, 1, 3 and so on from the right and fills the sum up to a
    // multiple of ten. For '123' that is 3 * 3 + 2 * 1 + 1 * 3 = 14, so 6 is missing. A sum of 0,
    // also from an empty text, gives 0 and not 10.
    expectCases({
        {"CHECKDIGIT('123')", "6"},
        {"CHECKDIGIT('400638133393')", "1"},
        {"CHECKDIGIT('0')", "0"},
        {"CHECKDIGIT('')", "0"},
        {"ENVVAR('BRIMVALE_EXPR_TEST')", "on"},
        {"ENVVAR('BRIMVALE_EXPR_UNSET')", ""},
    });
    expectErrors({{"CHECKDIGIT('12a')", "The text \"a\" cannot be converted to an integer."}});
    qunsetenv("BRIMVALE_EXPR_TEST");
}

TEST_F(ExprFunctionsTest, Arithmetic)
{
    // DIV cuts toward zero and MOD takes the sign of the dividend: -7 is 2 * -3 - 1. Both round
    // their arguments to whole numbers first, halves to even. ROUND keeps two decimals with the
    // same rule, so 0.125 becomes 0.12 and 0.375 becomes 0.38; -1.005 goes to -1.0 because the
    // nearest double lies slightly closer to zero. The second argument of ROUNDTO is a power of
    // ten: 1 rounds to tens, -1 to tenths.
    expectCases({
        {"ABS(-2)", 2.0},
        {"ABS([C])", 1.5},
        {"DIV(7; 2)", 3},
        {"DIV(-7; 2)", -3},
        {"MOD(-7; 2)", -1},
        {"MOD(7; -2)", 1},
        {"DIV(2.5; 1)", 2},           // 2.5 rounds to 2
        {"DIV(10000000000; 3)", 3333333333LL},
        {"ROUND(0.125)", 0.12},
        {"ROUND(0.375)", 0.38},
        {"ROUND(-1.005)", -1.0},
        {"ROUNDTO(1234.5; 1)", 1230.0},
        {"ROUNDTO(2.5; 0)", 2.0},
        {"ROUNDTO(3.5; 0)", 4.0},
        {"ROUNDTO(0.25; -1)", 0.2},
        {"CEIL(1.2)", 2},
        {"CEIL(-1.2)", -1},
        {"FLOOR(-1.2)", -2},
        {"FLOOR(3)", 3},
        {"TRUNC(-1.7)", -1LL},
        {"TRUNC(12345678901.9)", 12345678901LL},
        {"RANDOM(1)", 0},
        {"RANDOM(0)", 0},
    });
    // MOD(7; 0.4) divides by zero because 0.4 is rounded to 0 before the division.
    expectErrors({
        {"DIV(7; 0)", "Division by zero"},
        {"MOD(7; 0.4)", "Division by zero"},
        {"ROUNDTO(1; 21)", "Argument out of range"},
        {"ABS('x')", "Parameter 1 should be of type Number. Value of parameter is x."},
        {"ABS([N])", "Parameter 1 should be of type Number. Value of parameter is ."},
    });
    // CEIL gives a 32-bit integer and fails when the value does not fit, whereas TRUNC above
    // returns 12345678901.
    EXPECT_FALSE(errorOf<EConvertError>(env, "CEIL(1000000000000)").isEmpty());
}

TEST_F(ExprFunctionsTest, RandomDoesNotRepeatAndStaysInRange)
{
    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.SetExpression("RANDOM(1000000)");
    // Prepared once and evaluated a hundred times, so RANDOM has to draw again in each GetValue().
    expr.Prepare();
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const Variant value = expr.GetValue();
        // The type is asserted before toInt() is used. The upper bound itself is never drawn, so
        // the range is 0 to 999999.
        ASSERT_EQ(value.type(), Variant::Type::Int32);
        ASSERT_GE(value.toInt(), 0);
        ASSERT_LT(value.toInt(), 1000000);
        seen.insert(value.toInt());
    }
    // A repeat among 100 draws from a million is unlikely, about one run in 200. Asking for more
    // than 90 different values leaves room for chance but catches a generator that is stuck.
    EXPECT_GT(seen.size(), 90u);
}

// Threads share the environment, its settings and clock, and draw random
// numbers each from their own generator.
TEST_F(ExprFunctionsTest, LibraryOnManyThreads)
{
    std::vector<std::thread> threads;
    // The threads only count failures here; the single assertion is made on the main thread after
    // they have finished.
    std::atomic<int> failures = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, &failures] {
            // Each thread prepares its own expressions, as an expression object keeps state while
            // it is evaluated. Only env is shared, and no thread changes it.
            TqzRPNExpr dice;
            dice.SetEnvironment(&env);
            dice.SetExpression("RANDOM(6) + 1");
            dice.Prepare();
            TqzRPNExpr text;
            text.SetEnvironment(&env);
            // Mixes fields, settings, the clock and a lazy branch in one text. [I] / 2 is 3.5 and
            // becomes 3.50, then come X and today's date, and since [N] is Null the parsed date is
            // appended as 02.01.2020.
            text.SetExpression("FORMAT('0.00'; [I] / 2) + UPPER('x') + DATETOSTR(DATE()) + "
                               "IF(ISNULL([N]); STRTODATE('2020-1-2'); 0)");
            text.Prepare();
            for (int i = 0; i < 1000; ++i) {
                const double value = dice.GetValue().toDouble();
                if (value < 1 || value > 6)
                    ++failures;
                if (text.GetValue() != Variant("3.50X15.05.202402.01.2020"))
                    ++failures;
            }
        });
    }
    // The threads refer to the fixture and to the counter, so all of them must be joined before
    // the counter is read and the test returns.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

class AggregateTest : public ExprFunctionsTest
{
protected:
    // Reset, one step per row, then the value with the last row current.
    Variant aggregate(const QString &text, const QList<Variant> &rows)
    {
        TqzRPNExpr expr;
        expr.SetEnvironment(&env);
        expr.SetExpression(text);
        expr.Prepare();
        // Starts the totals from nothing. With no rows the value is then that of an empty run.
        expr.Reset();
        for (const Variant &row : rows) {
            // The field has to be set before the step, because DoAggregate() evaluates the
            // argument for the current row.
            env.Fields["V"] = row;
            expr.DoAggregate();
        }
        return expr.GetValue();
    }

    // Returns the message of the error that the run raised, or an empty string when it raised
    // none.
    QString aggregateError(const QString &text, const QList<Variant> &rows)
    {
        try {
            aggregate(text, rows);
        } catch (const Exception &error) {
            return error.message();
        }
        return QString();
    }
};

TEST_F(AggregateTest, OverRows)
{
    const QList<Variant> rows = {Variant(1), Variant(2), Variant(3)};
    EXPECT_EQ(aggregate("SUM([V])", rows), Variant(6.0));
    EXPECT_EQ(aggregate("COUNT([V])", rows), Variant(3.0));
    EXPECT_EQ(aggregate("AVERAGE([V])", rows), Variant(2.0));
    EXPECT_EQ(aggregate("MAX([V])", rows), Variant(3.0));
    EXPECT_EQ(aggregate("MIN([V])", rows), Variant(1.0));
    EXPECT_EQ(aggregate("MIN([V])", {Variant(-1), Variant(-5), Variant(2)}), Variant(-5.0));
    // COUNT counts steps whatever its argument is: the largest doubled value is 6, and three rows
    // make 6 + 3 = 9.
    EXPECT_EQ(aggregate("MAX([V] * 2) + COUNT(0)", rows), Variant(9.0));
    // Several aggregates in one expression keep separate totals: 6 / 3 equals the average of 2.
    EXPECT_EQ(aggregate("SUM([V]) / COUNT([V]) = AVERAGE([V])", rows), Variant(true));
    EXPECT_EQ(aggregate("IF(COUNT([V]) > 2; SUM([V]); 0)", rows), Variant(6.0));
}

TEST_F(AggregateTest, SumAndAverageAddNumbersReadFromTextAndSkipOtherTexts)
{
    struct Case
    {
        QList<Variant> rows;
        double sum;
        Variant average; // Empty: AVERAGE has no row to divide by
    };
    // A skipped text does not count as a row for the average: 1, "x" and 1 have the sum 2 and the
    // average 2 / 2 = 1, not 2 / 3. Thousand separators are accepted, so 1.5 + 2000.5 + 1 is 2003.
    // "1 2", "inf" and an empty text are not numbers.
    const Case cases[] = {
        {{Variant("1.5"), Variant("2,000.5"), Variant(1)}, 2003, 2003.0 / 3},
        {{Variant("10"), Variant(20)}, 30, 15.0},
        {{Variant(1), Variant("x"), Variant(1)}, 2, 1.0},
        {{Variant("x"), Variant(1), Variant(2)}, 3, 1.5},
        {{Variant(1), Variant(2), Variant("x")}, 3, 1.5}, // a text last row
        {{Variant(1), Variant("2")}, 3, 1.5},
        {{Variant("1 2"), Variant(4)}, 4, 4.0},
        {{Variant("inf"), Variant(""), Variant(5)}, 5, 5.0},
        {{Variant("x")}, 0, Variant()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(aggregate("SUM([V])", c.rows), Variant(c.sum)) << "case " << i;
        // An empty Variant marks the case in which no row could be used. SUM still gives 0 there,
        // but AVERAGE has nothing to divide by and fails.
        if (c.average.isEmpty())
            EXPECT_EQ(aggregateError("AVERAGE([V])", c.rows), CoreTexts::InvalidFloatOperation);
        else
            EXPECT_EQ(aggregate("AVERAGE([V])", c.rows), c.average) << "case " << i;
    }
    // Null is not skipped the way a text is; SUM raises an error for it.
    EXPECT_FALSE(aggregateError("SUM([V])", {Variant::null(), Variant(1)}).isEmpty());
    // MIN and MAX still take numbers only
    EXPECT_EQ(aggregateError("MAX([V])", {Variant(1), Variant("x")}),
              QStringLiteral("The text \"x\" is not a valid number."));
}

TEST_F(AggregateTest, ResetAndEmptyRuns)
{
    // Without any row AVERAGE fails while SUM is 0.
    EXPECT_EQ(aggregateError("AVERAGE([V])", {}), QStringLiteral("Invalid floating point operation"));
    EXPECT_EQ(aggregate("SUM([V])", {}), Variant(0.0));

    TqzRPNExpr expr;
    expr.SetEnvironment(&env);
    expr.SetExpression("SUM([V]) + 1");
    expr.Prepare();
    EXPECT_TRUE(expr.IsAggregate());
    // V is still 1 from the fixture, so two steps and the constant give 2 + 1 = 3. After Reset() a
    // single step gives 1 + 1 = 2. No Reset() comes before the first step, so Prepare() must leave
    // the total empty.
    expr.DoAggregate();
    expr.DoAggregate();
    EXPECT_EQ(expr.GetValue(), Variant(3.0));
    expr.Reset();
    expr.DoAggregate();
    EXPECT_EQ(expr.GetValue(), Variant(2.0));

    // The same object can take another expression, but Prepare() has to follow before it is used.
    expr.SetExpression("ABS([V])");
    expr.Prepare();
    EXPECT_FALSE(expr.IsAggregate());
    expr.DoAggregate(); // other functions ignore the step
    EXPECT_EQ(expr.GetValue(), Variant(1.0));
}

// A group's footer asks for the totals when the dataset stands past its last
// row, where the field gives Null or nothing.
TEST_F(AggregateTest, TotalsAreAnsweredWhateverTheFieldGivesAfterTheLastRow)
{
    const struct
    {
        const char *expression;
        Variant total;
    } cases[] = {
        {"SUM([V])", Variant(6.0)},     {"COUNT([V])", Variant(3.0)}, {"MAX([V])", Variant(3.0)},
        {"MIN([V])", Variant(1.0)},     {"AVERAGE([V])", Variant(2.0)}, {"SUM([V] * 2) + 1", Variant(13.0)},
    };
    // Three things a field may give when there is no row: Null, an empty value and a text that is
    // not a number.
    for (const Variant &pastTheEnd : {Variant::null(), Variant(), Variant("x")}) {
        for (const auto &c : cases) {
            TqzRPNExpr expr;
            expr.SetEnvironment(&env);
            expr.SetExpression(c.expression);
            expr.Prepare();
            for (int row = 1; row <= 3; ++row) {
                env.Fields["V"] = Variant(row);
                expr.DoAggregate();
            }
            // Changed after the last step and before GetValue(), so the total must come from what
            // was gathered and not from reading the field again. For SUM([V] * 2) + 1 that is 2 +
            // 4 + 6 + 1 = 13.
            env.Fields["V"] = pastTheEnd;
            EXPECT_EQ(expr.GetValue(), c.total) << c.expression;
        }
    }
}

// One expected registry entry. Its fields are compared one to one with those of TRPNFunctionClass.
struct FunctionInfo
{
    const char *name;
    // One letter per parameter, empty for none. N, S, D and B match the Number, String, DateTime
    // and Boolean of the type errors checked above.
    const char *paramTypes;
    const char *group;
    // Separated by semicolons. It may be empty even when the function takes parameters, as with
    // ABS.
    const char *paramNames;
    // Compared character for character, so a change to a registered text, even in its spelling,
    // must be made in the table too.
    const char *description;
};

// What the designer's expression editors show of every function.
const FunctionInfo Library[] = {
        {"ABS", "N", "Math", "", "Returns absolute value for the given number."},
        {"AVERAGE", "N", "Math", "", "Returns average of all the given values."},
        {"CAPITALIZE", "S", "String", "string", "Capitalize every word."},
        {"CEIL", "N", "Math", "", "Rounds variables up toward positive infinity."},
        {"CHECKDIGIT", "S", "System", "", "Calculates the check digit."},
        {"CHR", "N", "String", "ascii code", "Returns charecter with given ascii code."},
        {"COPY", "SNN", "String", "string; index; length", "Returns substring of the given string, starting at index and with given length."},
        {"COUNT", "N", "Math", "", "Counts given values"},
        {"CSVCOL", "SNS", "String", "string; col; delimiter", "Gets the value of the csv column."},
        {"DATE", "", "Date & Time", "", "Returns current date."},
        {"DATETOSTR", "D", "Convert", "date", "Converts date to string."},
        {"DAY", "D", "Date & Time", "date", "Extracts day from the given date."},
        {"DAYOFWEEK", "D", "Date & Time", "date", "Returs which day of week is given date."},
        {"DAYSINMONTH", "NN", "Date & Time", "year; month", "Returns number of days in the given year and month."},
        {"DIV", "NN", "Math", "dividend; divisor", "Returns the whole number result of dividing the dividend by the divisor."},
        {"ENCODEDATE", "NNN", "Date & Time", "year; month; day", "Returns date encoded from the given year, month and day."},
        {"ENCODETIME", "NNN", "Date & Time", "hour; minutes; seconds", "Returns time encoded from the given hour, minutes and seconds."},
        {"ENVVAR", "S", "System", "", "Returns the value of the given environment variable name."},
        {"FLOOR", "N", "Math", "", "Rounds variables toward negative infinity."},
        {"FORMAT", "SV", "Convert", "format; value", "Formats given value with given format."},
        {"GUARD", "AA", "System", "default value; error value", "Returns the first value if it evaluates without errors otherwise returns the second value."},
        {"GUID", "", "String", "", "Returns globally unique identifier."},
        {"IF", "BAA", "Logical", "logicaltest; value if true; value if false", "Returns one value if a condition you specify evaluates to TRUE and another value if it evaluates to FALSE."},
        {"INCMONTH", "DN", "Date & Time", "month; number", "Return date that is number of months greater then the passed date."},
        {"INCSTRING", "S", "String", "", "Increments given string."},
        {"ISDATE", "S", "Convert", "", "Checks if parameter can be converted to date."},
        {"ISNULL", "A", "Logical", "parameter", "Check if parameter is null."},
        {"ISNUM", "V", "Convert", "", "Checks if parameter can be converted to number."},
        {"ISTIME", "S", "Convert", "", "Checks if parameter can be converted to time."},
        {"LASTWEEKDAY", "N", "Date & Time", "week day (0-Monday, 1-Tuesday,...6-Sunday", "Returns date of the last given week day"},
        {"LEN", "S", "String", "", "Returns the length of the given string."},
        {"LOWER", "S", "String", "", "Converts given string to lower case."},
        {"MAX", "N", "Math", "", "Returns max value of all the given values."},
        {"MIN", "N", "Math", "", "Returns min value of all the given values."},
        {"MOD", "NN", "Math", "dividend; divisor", "Returns the remainder from dividing the dividend by the divisor."},
        {"MONTH", "D", "Date & Time", "date", "Extracts month from the given date."},
        {"NEWLINE", "", "String", "", "Inserts new line."},
        {"NOW", "", "Date & Time", "", "Returns current date and time."},
        {"NUMTOSTR", "N", "Convert", "number", "Converts number to string."},
        {"PAD", "SSSN", "String", "string; character; side; length", "Returns padded string with given length, character and side (L or R)."},
        {"POS", "SS", "String", "substring; string", "Returns the position of the given substring in the given string. If not found function retuns 0."},
        {"QUOTE", "S", "String", "string", "Quote string."},
        {"RANDOM", "N", "Math", "", "Returns random number in the range from 0 to the given number."},
        {"REPLACE", "SSS", "String", "string; old string; new string", "Replaces all occurences of the old string with new string in the given string."},
        {"ROUND", "N", "Math", "", "Round given number to two decimal places."},
        {"ROUNDTO", "NN", "Math", "", "Rounds a floating-point value to a specified digit or power of ten using \"Banker's rounding\"."},
        {"SQLENCODE", "S", "String", "", "Converts given string to sql."},
        {"STRINGOFCHAR", "SN", "String", "character; length", "Returns string of the given length with given characters."},
        {"STRTODATE", "S", "Convert", "", "Converts string to date."},
        {"STRTONUM", "V", "Convert", "", "Converts string to number."},
        {"STRTOTIME", "S", "Convert", "", "Converts string to time."},
        {"SUM", "N", "Math", "", "Returns the sum of all given values"},
        {"TIME", "", "Date & Time", "", "Returns current time."},
        {"TIMETOSTR", "D", "Convert", "time", "Converts time to string."},
        {"TRIM", "S", "String", "", "Trims the given string."},
        {"TRUNC", "N", "Math", "", "Return integer part of the number."},
        {"UPPER", "S", "String", "", "Converts given string to upper case."},
        {"URLENCODE", "S", "String", "string", "Encode string for the url."},
        {"UTF8DECODE", "S", "String", "utf-8 string", "Decodes utf-8 string."},
        {"WEEK", "D", "Date & Time", "date", "Extracts week from the given date."},
        {"YEAR", "D", "Date & Time", "date", "Extracts year from the given date."},
};

TEST(ExprFunctionRegistry, EveryFunctionWithItsDesignerTexts)
{
    TqzExprEnvironment environment;
    RegisterFunctions(environment, true);
    const QList<const TRPNFunctionClass *> registered = environment.FunctionList();
    // Together with the lookup of every name below, the equal count shows that nothing beyond the
    // table is registered.
    ASSERT_EQ(registered.size(), int(std::size(Library)));
    for (const FunctionInfo &info : Library) {
        const TRPNFunctionClass *function = environment.FindFunctionClass(info.name);
        // Asserted, not just expected, since the following lines use the pointer.
        ASSERT_NE(function, nullptr) << info.name;
        EXPECT_EQ(function->FunctionName.toStdString(), info.name);
        EXPECT_EQ(function->ParamTypes.toStdString(), info.paramTypes) << info.name;
        EXPECT_EQ(function->Group.toStdString(), info.group) << info.name;
        EXPECT_EQ(function->ParamNames.toStdString(), info.paramNames) << info.name;
        EXPECT_EQ(function->Description.toStdString(), info.description) << info.name;
    }
}

TEST(ExprFunctionRegistry, AggregatesOnlyWhenAskedAndTheHostKeepsItsOwn)
{
    TqzExprEnvironment script;
    RegisterFunctions(script, false);
    // The 61 functions of the full library less the five aggregates.
    EXPECT_EQ(script.FunctionList().size(), 56);
    for (const char *name : {"SUM", "MAX", "MIN", "AVERAGE", "COUNT"})
        EXPECT_EQ(script.FindFunctionClass(name), nullptr) << name;

    // Static, so that the lambda can count without capturing anything.
    static int hookCalls = 0;
    // Set after script was filled, so only the registration for report is counted.
    SetRegisterFunctionsHook([](TqzExprEnvironment &) { ++hookCalls; });
    TqzExprEnvironment report;
    // Starts from a copy of the library's ABS, so that just the description tells the two apart.
    TRPNFunctionClass own = *script.FindFunctionClass("ABS");
    own.Description = QStringLiteral("the host's own");
    report.RegisterFunction(own); // registered first, so it stays
    RegisterFunctions(report, true);
    // The hook applies to every later registration in the process, so it is cleared before the
    // checks.
    SetRegisterFunctionsHook(nullptr);
    EXPECT_EQ(hookCalls, 1);
    // The host's ABS takes the place of the library's and is not added to it, so the total stays
    // 61.
    EXPECT_EQ(report.FunctionList().size(), 61);
    EXPECT_EQ(report.FindFunctionClass("ABS")->Description, QStringLiteral("the host's own"));
}

} // namespace
