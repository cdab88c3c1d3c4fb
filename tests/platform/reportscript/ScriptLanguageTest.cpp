/*
 * Checks the script language itself: what programs compute, which compile errors they give and
 * where, which limits stop them and how run-time errors are reported. Two tables feed
 * parameterised tests, one with programs and their results, one with faulty texts and their
 * messages. Result programs leave their answer in the global R, which the run helper returns as
 * debug text. The later tests use an engine directly, because they set limits or hooks, look into
 * an exception or call routines after the main block has ended.
 */
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs a program whose main block leaves its answer in the global R.
QString run(const QString &program)
{
    ScriptEngine engine;
    engine.compile(program);
    engine.run();
    // Debug text puts strings in quotes, so the text '5' and the number 5 differ in the expected
    // results.
    const ScriptValue value = engine.globalValue(QStringLiteral("R"));
    return value.debugText();
}

// The name becomes part of the test's name and therefore has to stay unique, even after its
// punctuation is replaced.
struct ProgramCase
{
    const char *name;
    const char *program;
    const char *expected; // the debug text of R
};

const ProgramCase programs[] = {
    {"precedence", "var R: Integer; begin R := 2 + 3 * 4 - 10 div 3; end.", "11"},
    {"slash is float", "var R: Variant; begin R := 7 / 2; end.", "3.5"},
    {"div mod shl shr", "var R: Integer; begin R := (17 mod 5) + (17 div 5) shl 2 + (256 shr 4); end.", "30"},
    {"case insensitive", "VAR r: INTEGER; BEGIN R := 1; r := R + 1; END.", "2"},
    {"string from 1", "var R, S: String; begin S := 'abc'; R := S[1] + S[3]; end.", "'ac'"},
    {"string write char", "var R: String; begin R := 'abc'; R[2] := 'X'; end.", "'aXc'"},
    {"literals", "var R: String; begin R := 'it''s' + #65#$42 + IntToStr($FF); end.", "'it''sAB255'"},
    {"comments", "var R: Integer; { a } (* b *) // c\nbegin R := 1 {2} ; end.", "1"},
    {"var parameter",
     "var R: Integer;\nprocedure Twice(var X: Integer); begin X := X * 2; end;\n"
     "begin R := 21; Twice(R); end.", "42"},
    {"value parameter unchanged",
     "var R: Integer;\nprocedure Twice(X: Integer); begin X := X * 2; end;\n"
     "begin R := 21; Twice(R); end.", "21"},
    {"recursion",
     "var R: Integer;\nfunction Fact(N: Integer): Integer;\nbegin if N <= 1 then Result := 1 "
     "else Result := N * Fact(N - 1); end;\nbegin R := Fact(10); end.", "3628800"},
    {"function name as result",
     "var R: Integer; function F: Integer; begin F := 5; end; begin R := F + F(); end.", "10"},
    {"local routine sees outer locals",
     "var R: Integer;\nfunction Outer(A: Integer): Integer;\nvar B: Integer;\n"
     "  procedure Inner; begin B := A + 1; end;\nbegin Inner; Result := B; end;\n"
     "begin R := Outer(4); end.", "5"},
    {"for downto, break, continue",
     "var R: String; I: Integer;\nbegin for I := 10 downto 1 do begin if I = 8 then Continue; "
     "if I = 5 then Break; R := R + IntToStr(I); end; end.", "'10976'"},
    {"while and repeat",
     "var R, I: Integer; begin I := 0; while I < 5 do I := I + 1; repeat I := I * 2 until I > 50; R := I; end.", "80"},
    {"case else",
     "var R: String; I: Integer; begin for I := 1 to 4 do case I of 1: R := R + 'a'; 2..3: R := R + 'b' "
     "else R := R + 'z'; end; end.", "'abbz'"},
    {"exit leaves routine",
     "var R: Integer; procedure P; begin R := 1; Exit; R := 2; end; begin P; end.", "1"},
    {"exception through finally",
     "var R: String;\nprocedure P; begin try raise Exception.Create('boom'); finally R := R + 'f'; end; "
     "R := R + 'x'; end;\nbegin try P; except R := R + 'e'; end; end.", "'fe'"},
    {"exception message",
     "var R: String; begin try R := IntToStr(1 div 0); except on E: Exception do R := E.Message; end; end.",
     "'Division by zero'"},
    {"raise again",
     "var R: String; begin try try raise Exception.Create('a'); except raise; end; except on E: Exception do R := E.Message + '!'; end; end.",
     "'a!'"},
    {"sets",
     "type TDay = (Mon, Tue, Wed, Thu); var R: Boolean; S: set of TDay;\n"
     "begin S := [Mon, Wed..Thu]; S := S - [Thu]; R := (Wed in S) and not (Tue in S) and ([Mon] <= S); end.",
     "True"},
    {"set of char", "var R: Boolean; begin R := ('b' in ['a'..'c']) and not ('z' in ['a'..'c']); end.", "True"},
    {"enumeration ordinal", "type TColorKind = (ckRed, ckGreen, ckBlue); var R: Integer; begin R := Ord(ckBlue); end.", "2"},
    {"null arithmetic", "var R: Variant; begin R := Null + 1; end.", "Null"},
    {"null compare", "var R: Boolean; V: Variant; begin V := Null; R := (V = Null) and not (V = 1) and VarIsNull(V); end.", "True"},
    {"unassigned counts as zero", "var R: Variant; V: Variant; begin R := V + 2; end.", "2"},
    {"variant text plus number", "var R: Variant; V: Variant; begin V := 'n'; R := V + 1; end.", "'n1'"},
    {"static array", "var R: Integer; A: array[1..3] of Integer; I: Integer;\nbegin for I := 1 to 3 do A[I] := I * I; R := A[1] + A[2] + A[3] + High(A); end.", "17"},
    {"dynamic array", "var R: Integer; A: array of Integer; begin SetLength(A, 4); A[3] := 7; R := Length(A) + A[3]; end.", "11"},
    {"open array literal", "var R: String; begin R := Format('%d-%s-%.2f', [7, 'x', 1.5]); end.", "'7-x-1.50'"},
    {"open array parameter",
     "var R: Integer;\nfunction Sum(const V: array of Integer): Integer; var I: Integer;\n"
     "begin Result := 0; for I := 0 to High(V) do Result := Result + V[I]; end;\nbegin R := Sum([1, 2, 3]); end.", "6"},
    {"format widths and thousands",
     "var R: String; begin R := Format('[%5d|%-4s|%.3d|%x|%n|%.1f|%s%%]', [42, 'ab', 7, 255, 1234567.891, -0.04, True]); end.",
     "'[   42|ab  |007|FF|1,234,567.89|0.0|True%]'"},
    {"var parameter on an array element",
     "var R: Integer; A: array of Integer;\nprocedure Grow(var X: Integer); begin SetLength(A, 1000); X := 5; end;\n"
     "begin SetLength(A, 2); Grow(A[1]); R := A[1] + Length(A); end.", "1005"},
    {"system routines", "var R: String; S: String; begin S := 'Hello'; Delete(S, 1, 1); Insert('J', S, 1); R := Copy(S, 1, 3) + IntToStr(Pos('l', S)) + UpperCase('a') + Trim('  b '); end.", "'Jel3Ab'"},
    {"inc dec", "var R: Integer; begin R := 5; Inc(R); Inc(R, 10); Dec(R, 2); end.", "14"},
    {"typecasts", "var R: String; begin R := Chr(Ord('A') + 1) + Char(67) + IntToStr(Integer('D')); end.", "'BC68'"},
    {"constants", "const K = 4; N = -2; S = 'k'; var R: String; begin R := S + IntToStr(K * N); end.", "'k-8'"},
    {"initialised variable", "var R: Integer = 3; begin R := R * 2; end.", "6"},
    {"currency", "var R: Currency; begin R := 1.25; R := R * 2; end.", "2.5"},
    {"boolean short circuit", "var R: Boolean; begin R := (1 = 2) and (1 div 0 = 1); end.", "False"},
    {"program header and calls without parentheses", "program P; var R: Integer; procedure S; begin R := 9; end; begin S; end.", "9"},
    {"int64 overflow goes float", "var R: Variant; begin R := 9223372036854775807 + 1; end.", "9.22337203685478E18"},
};

class Programs : public testing::TestWithParam<ProgramCase>
{};

TEST_P(Programs, GiveTheirResult)
{
    EXPECT_EQ(run(QString::fromUtf8(GetParam().program)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Language, Programs, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<ProgramCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "for downto, break, continue" becomes
                             // "for_downto__break__continue".
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

struct CompileCase
{
    const char *program;
    const char *message;
};

// Positions are row and column, both counted from 1. A missing final "." is reported just past the
// last character: the second line "begin A := 1 end" has 16 characters, so the column is 17.
// Unterminated strings and comments are reported where they open. For writeln the unknown name is
// reported and the missing parenthesis behind it is not, since one message is expected for each
// text.
const CompileCase compileErrors[] = {
    {"begin X := 1; end.", "[Error] (1:7): Unknown identifier 'X'"},
    {"var A: Integer;\nbegin A := 1 end", "[Error] (2:17): '.' expected"},
    {"var A: TNoSuch; begin end.", "[Error] (1:8): Unknown type 'TNoSuch'"},
    {"var A: Integer; A: String; begin end.", "[Error] (1:17): Duplicate identifier 'A'"},
    {"begin if 1 then ; end", "[Error] (1:22): '.' expected"},
    {"begin writeln('x'; end.", "[Error] (1:7): Unknown identifier 'writeln'"},
    {"var S: String; begin S := 'abc; end.", "[Error] (1:27): Unterminated string"},
    {"{ open comment begin end.", "[Error] (1:1): Unterminated comment"},
    {"var A: Integer; begin A := (1 + 2; end.", "[Error] (1:34): ')' expected"},
    {"begin 1 := 2; end.", "[Error] (1:7): Identifier expected"},
};

class CompileErrors : public testing::TestWithParam<CompileCase>
{};

TEST_P(CompileErrors, NameRowAndColumn)
{
    ScriptEngine engine;
    try {
        engine.compile(QString::fromUtf8(GetParam().program));
        FAIL() << "compiled";
    } catch (const EScriptCompileError &error) {
        // This must be an ASSERT: front() on an empty list would be undefined.
        ASSERT_EQ(error.messages().size(), 1);
        EXPECT_EQ(error.messages().front().toString(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Language, CompileErrors, testing::ValuesIn(compileErrors));

TEST(ScriptLimits, DeepNestingIsACompileError)
{
    ScriptEngine engine;
    // 500 open parentheses must end in an ordinary compile error before the nested expression uses
    // up the native stack.
    const QString program = "var R: Integer; begin R := " + QString(500, u'(') + "1"
                          + QString(500, u')') + "; end.";
    try {
        engine.compile(program);
        FAIL();
    } catch (const EScriptCompileError &error) {
        // Only the end is compared because the message begins with a position.
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("Nesting too deep")));
    }
}

TEST(ScriptLimits, EndlessRecursionEndsInAnUncatchableError)
{
    ScriptEngine engine;
    engine.setMaxCallDepth(50);
    // The script wraps the call in a try with an empty except block, which would swallow an
    // ordinary error. The depth error has to pass through it and reach the host.
    engine.compile("procedure P; begin P; end;\nbegin\n  try P; except end;\nend.");
    try {
        engine.run();
        FAIL();
    } catch (const EScriptRuntimeError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Call depth exceeded"));
        EXPECT_FALSE(error.catchable());
        // P is the first declared routine and has index 1; its body stands on row 1. The error
        // names the place where the depth ran out and not the outer call on row 3.
        EXPECT_EQ(error.routineIndex(), 1);
        EXPECT_EQ(error.row(), 1);
    }
}

TEST(ScriptLimits, DeepExpressionsInRecursionExhaustTheStackLimitNotTheStack)
{
    ScriptEngine engine;
    // Each call of F passes through 90 nested parentheses, few enough to compile but costly in
    // native stack. The limit of 256 KiB has to end the recursion with an error long before the
    // real stack runs out.
    engine.setStackLimit(256 * 1024);
    engine.compile("function F(N: Integer): Integer;\nbegin Result := " + QString(90, u'(')
                   + "F(N + 1)" + QString(90, u')') + "; end;\nbegin F(0); end.");
    try {
        engine.run();
        FAIL();
    } catch (const EScriptRuntimeError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Stack exhausted"));
        EXPECT_FALSE(error.catchable());
    }
}

TEST(ScriptLimits, TextsStopGrowingAtTheLimit)
{
    ScriptEngine engine;
    // S doubles in each round, so a missing limit would soon use up all memory. Unlike the depth
    // and stack errors, this one can be caught: the script leaves the loop through its except
    // block and ends normally.
    engine.compile("var S, R: String; begin S := 'x';\n try while True do S := S + S; "
                   "except on E: Exception do R := E.Message; end; end.");
    engine.run();
    EXPECT_EQ(engine.globalValue("R").scalar.toText(), QStringLiteral("Text too long"));
}

TEST(ScriptLimits, StatementBudgetEndsAnEndlessLoop)
{
    ScriptEngine engine;
    engine.setStatementBudget(10000);
    // The loop never ends by itself, and its empty except block would swallow a catchable error
    // raised inside the try. The run ends only if the budget error gets past it.
    engine.compile("begin\n  while True do\n    try\n    except\n    end;\nend.");
    EXPECT_THROW(engine.run(), EScriptRuntimeError);
}

TEST(ScriptLimits, CancelHookAbortsSilently)
{
    ScriptEngine engine;
    int asked = 0;
    // The hook asks for the abort on its third call. The count checked below shows that the engine
    // does not ask again once it was told to cancel.
    engine.setCancelHook([&] { return ++asked == 3; });
    engine.compile("var I: Integer; begin while True do I := I + 1; end.");
    // Cancelling ends the run with EAbort, which is not a run-time error and so carries no message
    // for the user.
    EXPECT_THROW(engine.run(), EAbort);
    EXPECT_EQ(asked, 3);
}

TEST(ScriptRuntimeErrors, CarryRoutineIndexAndRow)
{
    ScriptEngine engine;
    // A is never assigned and starts at 0, so the division on row 5 fails. First is there to give
    // Second the index 2.
    engine.compile("var A: Integer;\nprocedure First; begin end;\nprocedure Second;\nbegin\n"
                   "  A := 10 div A;\nend;\nbegin\n  Second;\nend.");
    try {
        engine.run();
        FAIL();
    } catch (const EScriptRuntimeError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Division by zero"));
        // The index found in the error and the one looked up by name have to agree, so a host can
        // tell which routine failed. The lookup ignores case.
        EXPECT_EQ(error.routineIndex(), 2);
        EXPECT_EQ(engine.routineIndex(QStringLiteral("second")), 2);
        EXPECT_EQ(error.row(), 5);
    }
}

TEST(ScriptRuntimeErrors, ConversionErrorsAreCatchable)
{
    ScriptEngine engine;
    // The failed conversion is raised inside the try, so the script itself stores the message and
    // the run ends without an exception.
    engine.compile("var R: String; begin try R := IntToStr(StrToInt('x1')); except on E: Exception do R := E.Message; end; end.");
    engine.run();
    EXPECT_EQ(engine.globalValue("R").scalar.toText(), QStringLiteral("'x1' is not a valid integer value"));
}

TEST(ScriptRuntimeErrors, InitialValuesThatDoNotFit)
{
    ScriptEngine engine;
    // The unsuitable initial value is accepted by the compiler; converting it to Integer fails
    // when the run sets up the variable.
    engine.compile("var I: Integer = 'many'; begin end.");
    EXPECT_THROW(engine.run(), EScriptRuntimeError);
}

TEST(ScriptCalls, EventProcedureCalledByName)
{
    ScriptEngine engine;
    // The main block sets N to 10, and the engine keeps its globals after the run. A later call of
    // OnPrint therefore continues from there and gives 11.
    engine.compile("var N: Integer;\nprocedure OnPrint; begin N := N + 1; end;\n"
                   "function Twice(X: Integer): Integer; begin Result := X * 2; end;\nbegin N := 10; end.");
    engine.run();
    engine.call(QStringLiteral("onprint"));
    EXPECT_EQ(engine.globalValue("N").scalar.toInt(), 11);
    // Arguments are passed as a list of values, and the routine's Result comes back as the value
    // of the call.
    EXPECT_EQ(engine.call("Twice", {ScriptValue(Variant(21))}).scalar.toInt(), 42);
    EXPECT_TRUE(engine.hasRoutine("ONPRINT"));
    EXPECT_FALSE(engine.hasRoutine("Missing"));
}

} // namespace
