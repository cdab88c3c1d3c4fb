/*
 * Exercises the actions that compute, store or test a value: operations, variables, expressions
 * and the null test. The tables of operations call the calculation directly with texts; the other
 * tests mostly run a script and compare values, types and log lines. A thread through them is
 * where a result ends up: an action that names a target hands its result over and keeps nothing
 * itself, while one without a target holds it for others to read. Numbers and dates are read from
 * text by program-wide regional settings, which the fixture replaces and later restores.
 */
#include "ActionTestSupport.h"

#include "actions/TExpressionAction.h"
#include "actions/TIsNullAction.h"
#include "actions/TOperationAction.h"
#include "actions/TVariableAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/RegionalSettings.h"

#include "platform/streaming/ComponentText.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

class ValueActions : public ActionRunTest
{
protected:
    ValueActions()
    {
        // Dates and numbers below are written in the C-locale defaults.
        m_saved = RegionalSettings::program();
        // The earlier settings have to be saved before this line, since it replaces them for the
        // whole program.
        RegionalSettings::setProgram(RegionalSettings());
    }
    // Runs after a failed test as well, so changed settings do not leak into the tests that
    // follow.
    ~ValueActions() override { RegionalSettings::setProgram(m_saved); }

private:
    RegionalSettings m_saved;
};

using Op = TOperationAction;

// One calculation: the operation, its two texts, the range used by copy and delete, and the
// result. The other operations get 0 for both ends of the range.
struct OperationCase
{
    Op::TActionOperation operation;
    QString a, b;
    // Positions count from 0 and both ends belong to the range: 1 to 3 of "abcdef" is "bcd". An
    // end beyond the text is cut back, so 4 to 99 gives "ef", and a start below 0 counts as the
    // beginning, so -2 to 1 gives "ab". A start behind the end, or behind the text, selects
    // nothing.
    int copyStart, copyEnd;
    Variant expected;
};

} // namespace

TEST_F(ValueActions, OperationsTable)
{
    // A date is a count of days, so adding one day is adding 1. Months and years keep the day
    // where they can and otherwise take the last day of the month: 31 January 2024 plus one month
    // is 29 February, and 29 February 2024 plus one year is 28 February 2025.
    const double jan31 = DateTimeCodec::encodeDate(2024, 1, 31);
    // Whole-number division cuts towards zero: -7 by 2 is -3.5 and gives -3. The remainder follows
    // the sign of the first number, as -7 - (-3 * 2) = -1, while 7 and -2 leave 1. The numbers may
    // carry a thousands separator and surrounding blanks, and the length counts characters, so
    // "Kåre" has 4 although it takes 5 bytes in UTF-8.
    const OperationCase cases[] = {
        {Op::opNone, "abc", "x", 0, 0, Variant("abc")},
        {Op::opMathPlus, "1.5", "2", 0, 0, Variant(3.5)},
        {Op::opMathPlus, "1,000.5", " 2 ", 0, 0, Variant(1002.5)},
        {Op::opMathMinus, "5", "7.25", 0, 0, Variant(-2.25)},
        {Op::opMathMultiply, "2.5", "4", 0, 0, Variant(10.0)},
        {Op::opMathDivide, "7", "2", 0, 0, Variant(3.5)},
        {Op::opMathDiv, "7", "2", 0, 0, Variant(3)},
        {Op::opMathDiv, "-7", "2", 0, 0, Variant(-3)},
        {Op::opMathMod, "-7", "2", 0, 0, Variant(-1)},
        {Op::opMathMod, "7", "-2", 0, 0, Variant(1)},
        {Op::opTextLength, QString::fromUtf8("K\xC3\xA5re"), "", 0, 0, Variant(4)},
        {Op::opTextAdd, "ab", "cd", 0, 0, Variant("abcd")},
        {Op::opTextCopy, "abcdef", "", 1, 3, Variant("bcd")},
        {Op::opTextDelete, "abcdef", "", 1, 3, Variant("aef")},
        {Op::opTextCopy, "abcdef", "", 4, 99, Variant("ef")},
        {Op::opTextDelete, "abcdef", "", 4, 99, Variant("abcd")},
        {Op::opTextCopy, "abcdef", "", 9, 12, Variant("")},
        {Op::opTextDelete, "abcdef", "", 9, 12, Variant("abcdef")},
        {Op::opTextCopy, "abcdef", "", 3, 2, Variant("")},
        {Op::opTextCopy, "abcdef", "", -2, 1, Variant("ab")},
        {Op::opDateAddDay, "31.01.2024", "1", 0, 0, Variant(jan31 + 1)},
        {Op::opDateAddMonth, "31.01.2024", "1", 0, 0, Variant::fromDateTime(DateTimeCodec::encodeDate(2024, 2, 29))},
        {Op::opDateAddMonth, "31.03.2023", "-1", 0, 0, Variant::fromDateTime(DateTimeCodec::encodeDate(2023, 2, 28))},
        {Op::opDateAddYear, "29.02.2024", "1", 0, 0, Variant::fromDateTime(DateTimeCodec::encodeDate(2025, 2, 28))},
    };
    for (const OperationCase &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(test.operation)).arg(test.a, test.b).toStdString());
        EXPECT_EQ(Op::Calculate(test.operation, test.a, test.b, test.copyStart, test.copyEnd), test.expected);
    }
}

TEST_F(ValueActions, OperationsThatCannotBeComputedFail)
{
    struct Case
    {
        Op::TActionOperation operation;
        QString a, b;
        QString message;
    };
    // Whole-number operations refuse 7.5 instead of rounding it. Division by zero has three
    // messages: one for whole numbers, one for floating-point numbers and another for 0 / 0. The
    // overflow case would give 2147483648, one more than a signed 32-bit integer can hold.
    const Case cases[] = {
        {Op::opMathDiv, "7.5", "2", CoreTexts::ExprNotAnInteger.arg("7.5")},
        {Op::opMathMod, "7", "two", CoreTexts::ExprNotAnInteger.arg("two")},
        {Op::opMathDiv, "7", "0", CoreTexts::DivisionByZero},
        {Op::opMathMod, "7", "0", CoreTexts::DivisionByZero},
        {Op::opMathDivide, "7", "0", CoreTexts::FloatDivisionByZero},
        {Op::opMathDivide, "0", "0", CoreTexts::InvalidFloatOperation},
        {Op::opMathDiv, "-2147483648", "-1", "Integer overflow"},
        {Op::opMathPlus, "abc", "1", CoreTexts::InvalidNumber.arg("abc")},
        {Op::opDateAddDay, "31.01.2024", "x", CoreTexts::ExprNotAnInteger.arg("x")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(test.operation)).arg(test.a, test.b).toStdString());
        try {
            // The result is dropped because this line has to throw. ADD_FAILURE, unlike FAIL, does
            // not leave the test, so the remaining rows still run.
            Op::Calculate(test.operation, test.a, test.b, 0, 0);
            ADD_FAILURE() << "no failure";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), test.message);
        }
    }
    // For an unreadable date only the kind of error matters here, not its text.
    EXPECT_THROW(Op::Calculate(Op::opDateAddDay, "no date", "1", 0, 0), Exception);
}

TEST_F(ValueActions, AnOperationKeepsOrHandsOverItsResult)
{
    auto *variable = Add<TVariableAction>(script, "V");
    variable->SetValueSetting(Variant(1));
    auto *source = Add<TRunTestValue>(script, "Src");
    source->Template = "20";
    auto *keep = Add<TOperationAction>(script, "Sum");
    // The placeholder is replaced by the text of Src, which is 20, before the sum is computed: 20
    // + 2 = 22.
    keep->Value1 = "%Src.Text%";
    keep->Value2 = "2";
    keep->Operation = Op::opMathPlus;
    auto *give = Add<TOperationAction>(script, "Give");
    give->Value1 = "x";
    give->Value2 = "y";
    give->Operation = Op::opTextAdd;
    // "v" finds the variable V whatever the letter case. V stands earlier in the script, so its
    // start value 1 is already set and is then overwritten with "xy".
    give->AssignResultTo = "v";
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(keep->GetValue("value", false), Variant(22.0));
    EXPECT_EQ(variable->RuntimeValue(), Variant("xy"));
    // The result has gone to the variable, so the operation itself holds nothing, in contrast to
    // "Sum" above.
    EXPECT_TRUE(give->GetValue("Value", false).isEmpty());
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"V: value is now 1", "Sum: operation returns 22", "Give: operation returns xy"}));
}

TEST_F(ValueActions, AnOperationChecksItsTargetBeforeComputing)
{
    for (const QString target : {"Nobody", "Plain"}) {
        SCOPED_TRACE(target.toStdString());
        ActionScript fresh;
        fresh.Log(fresh.script, "Plain");
        auto *operation = fresh.Add<TOperationAction>(fresh.script, "Op");
        // This value would fail too if it were evaluated. The one error in the log is about the
        // target, which shows that the target is checked first.
        operation->Value1 = "%Missing.Value%";
        operation->AssignResultTo = target;
        fresh.RunScript();
        EXPECT_EQ(fresh.log.Texts(mtActionError),
                  QStringList{"Op: Action " + target + (target == "Plain" ? " cannot hold result" : " not found")});
    }
}

TEST_F(ValueActions, AVariableStartsEachRunFromItsStoredValue)
{
    auto *variable = Add<TVariableAction>(script, "V");
    // The stored value belongs to the script and the runtime value to one run. The run copies 5
    // into the runtime value, the increment makes that 6, and the stored 5 stays as it is.
    variable->SetValueSetting(Variant(5));
    auto *increment = Add<TExpressionAction>(script, "Inc");
    increment->Expression = "V.Value + 1";
    increment->AssignResultTo = "V";
    Add<TRunTestValue>(script, "Show")->Template = "%V.Value%";
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"V: value is now 5", "Inc: 6", "Inc: V is now 6", "Show: 6"}));
    EXPECT_EQ(variable->Value(), Variant(5));
    EXPECT_TRUE(increment->GetValue("Value", false).isEmpty());
    const qsizetype before = Trace().size();
    // The variable starts from 5 again, so the second run also ends at 6. Had the runtime value
    // been carried over, it would be 7.
    RunScript();
    EXPECT_EQ(Trace().mid(before).last(), "Show: 6");
    QStringList variables;
    variable->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"V.Value"});
}

// A variable's start value and an expression's default are saved into the
// script file and read back as the kind they were.
TEST_F(ValueActions, StoredValuesReadBackAsTheKindTheyWere)
{
    // The fraction is the time of day, and 0.75 stands for 18:00.
    const double leapDay = DateTimeCodec::encodeDate(2024, 2, 29) + 0.75;
    // Three kinds look alike as numbers, so the file marks them: "d" follows a date-time, "c"
    // follows a Currency and a float has no suffix. Quotes keep the text '1.5d' from being read as
    // a date-time. Null is written out, while an unassigned value leaves no line at all.
    const struct
    {
        const char *name;
        Variant value;
        QString stored; // the line as the file holds it; empty when not stored
    } cases[] = {
        {"date-time", Variant::fromDateTime(leapDay), "Value = 45351.75d"},
        {"date at midnight", Variant::fromDateTime(45351), "Value = 45351.0d"},
        {"date-time before 1899-12-30", Variant::fromDateTime(-1.25), "Value = -1.25d"},
        {"Currency", Variant(Currency::fromDouble(12.3456)), "Value = 12.3456c"},
        {"float", Variant(2.5), "Value = 2.5"},
        {"integer", Variant(42), "Value = 42"},
        {"64-bit integer", Variant(5000000000LL), "Value = 5000000000"},
        {"text", Variant("1.5d"), "Value = '1.5d'"},
        {"Boolean", Variant(true), "Value = True"},
        {"Null", Variant::null(), "Value = Null"},
        {"unassigned", Variant(), ""},
    };
    // The rows share the folder and the file name, so each save replaces the file of the row
    // before.
    QTemporaryDir folder;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript fresh;
        fresh.Add<TVariableAction>(fresh.script, "V")->SetValueSetting(test.value);
        fresh.Add<TExpressionAction>(fresh.script, "E")->DefaultValue = test.value;
        fresh.script.FileName = folder.filePath("values.juxscript");
        fresh.script.SaveToFile();
        QFile file(fresh.script.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // "DefaultValue =" also contains "Value =", so the first check covers the variable and the
        // expression alike. In the other branch the four leading blanks and the line end tie the
        // match to a complete line, so a default value's line cannot satisfy it.
        if (test.stored.isEmpty())
            EXPECT_FALSE(text.contains("Value =")) << text.toStdString();
        else
            EXPECT_TRUE(text.contains("    " + test.stored + "\r\n")) << text.toStdString();

        // A second script reads the file, so nothing still held in memory by the first one can
        // make the comparison succeed.
        ActionScript reread;
        reread.script.FileName = fresh.script.FileName;
        reread.script.LoadFromFile();
        const Variant value = qobject_cast<TVariableAction *>(reread.script.ActionByName("V"))->Value();
        // The type is compared apart from the value, so that a date-time which comes back as a
        // plain number with the same day count is reported.
        EXPECT_EQ(value.type(), test.value.type()) << value.typeName().toStdString();
        EXPECT_EQ(value, test.value);
        EXPECT_EQ(qobject_cast<TExpressionAction *>(reread.script.ActionByName("E"))->DefaultValue, test.value);
    }
}

TEST_F(ValueActions, ADateTimeStoredByAnOlderProgramReadsAsItsDayCount)
{
    ActionScript reread;
    // The value has no "d" behind it, so it is read as a float. Its day count is intact, and
    // toDateTime still gives the same moment.
    ReadRootFromText(&reread.script,
                     {"object TJuxtornScript", "  object V: TVariableAction", "    Value = 45351.75", "  end", "end"},
                     false);
    const Variant value = qobject_cast<TVariableAction *>(reread.script.ActionByName("V"))->Value();
    EXPECT_EQ(value, Variant(45351.75));
    EXPECT_EQ(value.toDateTime(), 45351.75);
}

TEST_F(ValueActions, AnExpressionKeepsItsValueOrWritesASystemVariable)
{
    auto *own = Add<TExpressionAction>(script, "E");
    own->Expression = "1 + 2";
    // "this" names the expression itself as the target, so it keeps its result and logs a single
    // line.
    own->AssignResultTo = "this";
    auto *mockup = Add<TExpressionAction>(script, "M");
    mockup->Expression = "1 = 1";
    // A system variable is written by its full name. The log then has two lines for this action:
    // the result, and after it the assignment.
    mockup->AssignResultTo = "Script.Mockup";
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(own->GetValue("VALUE", false).toText(), "3");
    EXPECT_TRUE(script.Mockup());
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"E: value is now 3", "M: True", "M: Script.Mockup is now True"}));
}

TEST_F(ValueActions, AnExpressionWithoutATargetFailsAfterSayingWhy)
{
    struct Case
    {
        QString target;
        QStringList trace;
    };
    // The traces show the text "1 + 1" and not the result 2: without a usable target the action
    // fails before it computes anything. An action that exists but cannot hold a result gets a
    // different message from a name that is not found.
    const Case cases[] = {
        {"Nobody", {"E: cxpression 1 + 1", "E: Action Nobody not found"}},
        {"Plain", {"Plain: ran", "E: expression 1 + 1", "E: Action Plain cannot hold result"}},
        // Only the exact names are writable system variables.
        {"script.mockup", {"E: cxpression 1 + 1", "E: Action script.mockup not found"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.target.toStdString());
        ActionScript fresh;
        // Added only for the row that needs it, because its own "ran" line is part of that row's
        // expected trace.
        if (test.target == "Plain")
            fresh.Log(fresh.script, "Plain");
        auto *expression = fresh.Add<TExpressionAction>(fresh.script, "E");
        expression->Expression = "1 + 1";
        expression->AssignResultTo = test.target;
        fresh.RunScript();
        EXPECT_EQ(fresh.script.Status(), esException);
        EXPECT_EQ(fresh.Trace(), test.trace);
    }
}

TEST_F(ValueActions, AFailingExpressionTakesItsDefaultValue)
{
    struct Case
    {
        const char *name;
        Variant defaultValue;
        bool toVariable;
        Variant expected;
    };
    // The default replaces the value when the expression fails. An unassigned default counts as
    // one and clears the earlier value, whereas Null means that there is no default, so "before"
    // remains.
    const Case cases[] = {
        {"default 0", Variant(0), false, Variant(0)},
        {"default 0 meant for a variable", Variant(0), true, Variant(0)},
        {"unassigned default", Variant(), false, Variant()},
        {"Null default keeps the value", Variant::null(), false, Variant("before")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript fresh;
        fresh.Add<TVariableAction>(fresh.script, "V")->SetValueSetting(Variant("start"));
        fresh.Add<TRunTestValue>(fresh.script, "T");
        auto *expression = fresh.Add<TExpressionAction>(fresh.script, "E");
        expression->SetValue(Variant("before"));
        // T exists, but the name behind the dot cannot be read, which makes the expression fail
        // during the run.
        expression->Expression = "T.Broken";
        expression->DefaultValue = test.defaultValue;
        // Even when V is the target, the default goes to the expression's own value. V therefore
        // still holds "start" at the end.
        expression->AssignResultTo = test.toVariable ? "V" : "";
        // Lets the script go on to "Show" and finish with success. The failure is still logged,
        // once.
        expression->SetIgnoreFailure(true);
        auto *show = fresh.Add<TRunTestValue>(fresh.script, "Show");
        // Reads the value from within the same run, to show that later actions already see the
        // default.
        show->Expression = "E.Value";
        fresh.RunScript();
        EXPECT_EQ(fresh.script.Status(), esSuccess);
        EXPECT_EQ(fresh.log.Texts(mtActionError).size(), 1);
        EXPECT_EQ(expression->GetValue("Value", false), test.expected);
        EXPECT_EQ(show->Value, test.expected);
        auto *variable = qobject_cast<TVariableAction *>(fresh.script.ActionByName("V"));
        EXPECT_EQ(variable->RuntimeValue(), Variant("start"));
    }
}

TEST_F(ValueActions, ExpressionAndOperationHoldAValueOthersCanHandThem)
{
    struct Case
    {
        const char *name;
        TJuxScriptAction *action;
    };
    const Case cases[] = {
        {"Expr", Add<TExpressionAction>(script, "Expr")},
        {"Op", Add<TOperationAction>(script, "Op")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The row holds a pointer to the common action type, so the cast finds out at run time
        // whether the action offers the interface for receiving a value.
        auto *receiver = dynamic_cast<IValueAction *>(test.action);
        ASSERT_NE(receiver, nullptr);
        // The value is handed in from outside and can be read at once, without running the script.
        receiver->SetValue(Variant(7));
        // The name is matched without regard to letter case, but a name other than the value's
        // throws.
        EXPECT_EQ(test.action->GetValue("vALUE", false), Variant(7));
        EXPECT_THROW(test.action->GetValue("Other", false), Exception);
        EXPECT_TRUE(test.action->HasVariables());
        QStringList variables;
        test.action->GetVariables(variables);
        EXPECT_EQ(variables, QStringList{QString(test.name) + ".Value"});
    }
}

TEST_F(ValueActions, IsNullTellsNullAndUnassignedFromEmptyText)
{
    struct Case
    {
        const char *name;
        Variant value;
        bool expected;
    };
    // Null and unassigned both count as null. An empty text and a zero are values, although they
    // may look empty when shown.
    const Case cases[] = {
        {"Null", Variant::null(), true},
        {"unassigned", Variant(), true},
        {"empty text", Variant(""), false},
        {"zero", Variant(0), false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript fresh;
        fresh.Add<TRunTestValue>(fresh.script, "Field")->Value = test.value;
        auto *check = fresh.Add<TIsNullAction>(fresh.script, "IsNull1");
        // The property takes the bare name of a value, without the percent signs that templates
        // use.
        check->Variable = "Field.Value";
        fresh.RunScript();
        EXPECT_EQ(fresh.script.Status(), esSuccess);
        EXPECT_EQ(check->GetValue("Value", false), Variant(test.expected));
        // This action answers with its result whatever name is asked for, unlike expressions and
        // operations, which throw on an unknown one.
        EXPECT_EQ(check->GetValue("anything", false), Variant(test.expected));
        EXPECT_EQ(fresh.log.Texts(mtActionExecuted),
                  QStringList{QStringLiteral("IsNull1: value is now ") + (test.expected ? "True" : "False")});
    }
}

TEST_F(ValueActions, IsNullFailsOnAnUnknownName)
{
    auto *check = Add<TIsNullAction>(script, "IsNull1");
    // No action has this name. The run ends with an exception, and the design-time check below
    // reports the same script with exactly one error.
    check->Variable = "Nobody.Value";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    TCheckErrorsObject errors;
    errors.Init(&script, {});
    errors.Check();
    EXPECT_EQ(errors.Errors().size(), 1);
}
