/*
 * Runs small scripts of comparisons, regular expressions, Ifs, Elses, switches and loops and
 * checks which branches were taken. A condition action leaves its last decision readable through
 * Condition(), and an Else looks at the sibling before it, or at the enclosing switch, to decide
 * whether to run. Logging children show in the trace whether a branch was entered. One script is
 * often run several times on a growing log, so such tests compare only the entries added since the
 * last run. Misplaced Elses and missing settings are also looked for without a run, through the
 * error checker.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TCaseAction.h"
#include "actions/TCompareAction.h"
#include "actions/TElseAction.h"
#include "actions/TIfAction.h"
#include "actions/TRegExAction.h"
#include "actions/TSwitchAction.h"
#include "actions/TWhileLoopAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/CoreTexts.h"

#include <functional>

namespace {

class Conditions : public ActionRunTest
{
};

struct CompareCase
{
    QString value1;
    TCompareAction::TCompareOperation operation;
    QString value2;
    bool expected;
};

} // namespace

TEST_F(Conditions, CompareReadsTextsByCharacterCode)
{
    using C = TCompareAction;
    // Characters are compared one by one, not as numbers: '1' is 49 and '9' is 57, so 10 is less
    // than 9. Capitals come before small letters (B is 66, a is 97), and ab comes before abc
    // because it ends first.
    const CompareCase cases[] = {
        {"10", C::coGreater, "9", false},
        {"10", C::coLess, "9", true},
        {"b", C::coGreater, "a", true},
        {"a", C::coGreater, "B", true},
        {"B", C::coLess, "a", true},
        {"ab", C::coLess, "abc", true},
        {"abc", C::coGreaterOrEqual, "ab", true},
        {"a", C::coGreaterOrEqual, "a", true},
        {"a", C::coLessOrEqual, "a", true},
        {"a", C::coNotEqual, "A", true},
        {"a", C::coEqual, "A", false},
        {"%Empty.Text%", C::coEqual, "", true},
        {"%Empty.Text%", C::coNotEqual, "", false},
        {"%Ten.Text%", C::coEqual, "10", true},
    };
    auto *empty = Add<TRunTestValue>(script, "Empty");
    auto *ten = Add<TRunTestValue>(script, "Ten");
    // Text is the expansion of Template, so Ten reads as 10 while Empty, which has no template,
    // reads as an empty text.
    ten->Template = "10";
    auto *compare = Add<TCompareAction>(script, "Cmp");
    Log(*compare, "Inside");
    Q_UNUSED(empty);
    for (const CompareCase &test : cases) {
        SCOPED_TRACE((test.value1 + " " + QString::number(test.operation) + " " + test.value2).toStdString());
        compare->Value1 = test.value1;
        compare->Value2 = test.value2;
        compare->Operation = test.operation;
        const qsizetype before = Trace().size();
        RunScript();
        const QStringList trace = Trace().mid(before);
        EXPECT_EQ(compare->Condition(), test.expected);
        const QStringList expected = test.expected ? QStringList{"Cmp: true", "Inside: ran"}
                                                   : QStringList{"Cmp: false"};
        // Only the tail is compared because Ten logs its own expansion ahead of the comparison.
        EXPECT_EQ(trace.mid(trace.size() - expected.size()), expected);
    }
}

TEST_F(Conditions, RegularExpressionNeedsAMatchOfSomeLength)
{
    struct Case
    {
        QString pattern, input;
        bool expected;
    };
    // A match of length zero does not count, but the search goes on past it: a* matches nothing at
    // the start of baa and then aa at index 1, which makes it true, while on bbb it finds only
    // empty matches. Matching is case-sensitive and may begin anywhere unless anchored.
    const Case cases[] = {
        {"a*", "bbb", false},
        {"^b", "abc", false},
        {"B", "abc", false},
        {"b", "abc", true},
        {"a*", "baa", true},
        {"^\\d{3}-\\d{2}$", "123-45", true},
        {"^$", "", false},
        {"x|", "", false},
        {"%P.Text%", "abc", true},
    };
    auto *pattern = Add<TRunTestValue>(script, "P");
    pattern->Template = "[bc]+";
    auto *regex = Add<TRegExAction>(script, "Re");
    Log(*regex, "Inside");
    for (const Case &test : cases) {
        SCOPED_TRACE((test.pattern + " on " + test.input).toStdString());
        regex->Pattern = test.pattern;
        regex->Input = test.input;
        const qsizetype before = Trace().size();
        RunScript();
        EXPECT_EQ(regex->Condition(), test.expected);
        EXPECT_EQ(Trace().mid(before).contains("Inside: ran"), test.expected);
    }
}

TEST_F(Conditions, AnInvalidPatternOrUnknownNameFailsTheRegularExpression)
{
    auto *regex = Add<TRegExAction>(script, "Re");
    // An unclosed group is no valid pattern, so the run ends with an exception and the condition
    // stays False.
    regex->Pattern = "(";
    regex->Input = "abc";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    ASSERT_EQ(log.Texts(mtActionError).size(), 1);
    EXPECT_TRUE(log.Texts(mtActionError).first().startsWith("Re: ")) << log.Texts(mtActionError).first().toStdString();
    EXPECT_FALSE(regex->Condition());

    regex->Pattern = "%Missing.Value%";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
}

TEST_F(Conditions, IfRunsItsChildrenOnlyWhenTrueAndElseFollowsIt)
{
    struct Case
    {
        QString expression;
        QStringList trace;
    };
    // The text 'true' counts as True and the number 0 as False. After a true If the Else leaves no
    // trace at all, not even its own line.
    const Case cases[] = {
        {"1 = 1", {"If1: true", "Then: ran"}},
        {"1 = 2", {"If1: false", "Else1: else for If1", "Otherwise: ran"}},
        {"'true'", {"If1: true", "Then: ran"}},
        {"0", {"If1: false", "Else1: else for If1", "Otherwise: ran"}},
    };
    auto *condition = Add<TIfAction>(script, "If1");
    Log(*condition, "Then");
    auto *otherwise = Add<TElseAction>(script, "Else1");
    Log(*otherwise, "Otherwise");
    for (const Case &test : cases) {
        SCOPED_TRACE(test.expression.toStdString());
        condition->Expression = test.expression;
        const qsizetype before = Trace().size();
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess);
        EXPECT_EQ(Trace().mid(before), test.trace);
    }
}

TEST_F(Conditions, AnIfWhoseValueIsNoBooleanFailsAndKeepsItsCondition)
{
    auto *condition = Add<TIfAction>(script, "If1");
    // A first True run is needed here: the condition starts out False, so only a True left from
    // before can show that the failed run did not overwrite it.
    condition->Expression = "1 = 1";
    RunScript();
    ASSERT_TRUE(condition->Condition());
    condition->Expression = "'maybe'";
    condition->UnPrepare();
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(condition->Condition());
}

TEST_F(Conditions, AnElseReadsTheLatestDecisionOfItsPredecessorEvenWhenDisabled)
{
    auto *condition = Add<TIfAction>(script, "If1");
    condition->Expression = "1 = 1";
    auto *otherwise = Add<TElseAction>(script, "Else1");
    Log(*otherwise, "Otherwise");

    // Never ran: False, so the Else runs.
    condition->SetEnabled(false);
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Else1: else for If1", "Otherwise: ran"}));

    // Ran True once; disabled afterwards it still answers True.
    condition->SetEnabled(true);
    RunScript();
    condition->SetEnabled(false);
    const qsizetype before = Trace().size();
    RunScript();
    EXPECT_TRUE(Trace().mid(before).isEmpty());
}

TEST_F(Conditions, ElseAfterCompareAndRegularExpression)
{
    auto *compare = Add<TCompareAction>(script, "Cmp");
    compare->Value1 = "a";
    compare->Value2 = "b";
    Log(*Add<TElseAction>(script, "E1"), "AfterCompare");
    auto *regex = Add<TRegExAction>(script, "Re");
    regex->Pattern = "x";
    regex->Input = "abc";
    // This Else answers to Re, its direct predecessor, although the comparison further up was
    // false as well.
    Log(*Add<TElseAction>(script, "E2"), "AfterRegEx");
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Cmp: false", "E1: else for Cmp", "AfterCompare: ran", "Re: false",
                                    "E2: else for Re", "AfterRegEx: ran"}));
}

TEST_F(Conditions, AnElseWithoutConditionOrSwitchFails)
{
    struct Case
    {
        const char *name;
        std::function<TElseAction *(ActionScript &)> build;
    };
    const Case cases[] = {
        {"first top-level action", [](ActionScript &t) { return t.Add<TElseAction>(t.script, "Else1"); }},
        {"after a plain action",
         [](ActionScript &t) {
             t.Log(t.script, "Plain");
             return t.Add<TElseAction>(t.script, "Else1");
         }},
        {"first child of a group",
         [](ActionScript &t) {
             // The group itself is no predecessor: inside it the Else is the first child and has
             // nothing to refer to.
             auto *group = t.Add<TRunTestGroup>(t.script, "G");
             return t.Add<TElseAction>(*group, "Else1");
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript fresh;
        test.build(fresh);
        fresh.RunScript();
        EXPECT_EQ(fresh.script.Status(), esException);
        EXPECT_TRUE(fresh.Trace().contains("Else1: " + ActionTexts::ElseMisplaced)) << fresh.Trace().join('|').toStdString();

        // The same mistake is found without a run. Init names the script to walk and Check gathers
        // the errors, whose text comes from a constant of its own, not from the one used at run
        // time.
        TCheckErrorsObject check;
        check.Init(&fresh.script, {});
        check.Check();
        QStringList errors;
        for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
            errors.append(line.text);
        EXPECT_EQ(errors, QStringList{"[Else1]: " + ActionTexts::ElseCheckMisplaced});
    }
}

TEST_F(Conditions, SwitchRunsTheFirstEqualCaseAndElseWhenNoneMatched)
{
    struct Case
    {
        QString expression;
        QStringList trace;
    };
    // The lists leave out the switch and Head lines, which the loop adds. C3 shows "case 2"
    // because a case logs the value of its expression, here 1 + 1. With 2 it is not reached, since
    // C2 has matched already and ends the choice. The text '1' equals the number 1, and 2.0 equals
    // 2.
    const Case cases[] = {
        {"2", {"C1: case 1 returns false", "C2: case 2 returns true", "Two: ran"}},
        {"1", {"C1: case 1 returns true", "One: ran"}},
        {"5",
         {"C1: case 1 returns false", "C2: case 2 returns false", "C3: case 2 returns false",
          "Tail: else for Sw", "Fallback: ran"}},
        {"'1'", {"C1: case 1 returns true", "One: ran"}},
        {"2.0", {"C1: case 1 returns false", "C2: case 2 returns true", "Two: ran"}},
    };
    auto *switchAction = Add<TSwitchAction>(script, "Sw");
    // An Else as the first child is the default branch: no case has run yet.
    auto *first = Add<TElseAction>(*switchAction, "Head");
    Log(*first, "Default");
    auto *one = Add<TCaseAction>(*switchAction, "C1");
    one->Expression = "1";
    Log(*one, "One");
    auto *two = Add<TCaseAction>(*switchAction, "C2");
    two->Expression = "2";
    Log(*two, "Two");
    auto *again = Add<TCaseAction>(*switchAction, "C3");
    again->Expression = "1 + 1";
    Log(*again, "Again");
    // Unlike Head it is reached after the cases, so it runs only if none of them matched; the
    // decision is read from the switch, not from C3.
    auto *tail = Add<TElseAction>(*switchAction, "Tail");
    Log(*tail, "Fallback");
    // Taken by value because remove() below changes the expression in place; the action has been
    // given the unchanged text by then.
    for (Case test : cases) {
        SCOPED_TRACE(test.expression.toStdString());
        switchAction->Expression = test.expression;
        const qsizetype before = Trace().size();
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess);
        // The head Else runs as the default branch: no case has run yet.
        const QStringList expected = QStringList{"Sw: switch " + test.expression.remove('\'').remove(".0"),
                                                 "Head: else for Sw", "Default: ran"}
                                     + test.trace;
        EXPECT_EQ(Trace().mid(before), expected);
    }
}

TEST_F(Conditions, AnElseInsideASwitchFollowsAPrecedingIf)
{
    auto *switchAction = Add<TSwitchAction>(script, "Sw");
    switchAction->Expression = "1";
    auto *match = Add<TCaseAction>(*switchAction, "C1");
    match->Expression = "1";
    // C1 has matched, so an Else answering to the switch would stay silent here. The If directly
    // before it takes precedence, and its False lets E run.
    auto *condition = Add<TIfAction>(*switchAction, "If1");
    condition->Expression = "1 = 2";
    Log(*Add<TElseAction>(*switchAction, "E"), "AfterIf");
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Sw: switch 1", "C1: case 1 returns true", "If1: false", "E: else for If1",
                                    "AfterIf: ran"}));
}

TEST_F(Conditions, ASwitchInsideAWhileChoosesAfreshOnEveryPass)
{
    auto *loop = Add<TWhileLoopAction>(script, "Loop");
    loop->Expression = "N.Value < 3";
    auto *counter = Add<TRunTestValue>(*loop, "N");
    // The loop reads N.Value before the counter has run, so it needs a start value. The counter
    // then adds one ahead of the switch: the passes see 1, 2 and 3, and 3 < 3 ends the loop.
    counter->Value = 0;
    counter->Expression = "N.Value + 1";
    auto *switchAction = Add<TSwitchAction>(*loop, "Sw");
    switchAction->Expression = "N.Value";
    for (const QString value : {"1", "2", "3"}) {
        auto *branch = Add<TCaseAction>(*switchAction, "C" + value);
        branch->Expression = value;
    }
    RunScript();
    // The raw log texts are compared here, with two blanks of indent for each level of nesting;
    // Trace() gives them without.
    EXPECT_EQ(log.Texts(mtActionExecuted),
              (QStringList{"Loop: start", "  Sw: switch 1", "    C1: case 1 returns true", "  Sw: switch 2",
                           "    C1: case 1 returns false", "    C2: case 2 returns true", "  Sw: switch 3",
                           "    C1: case 1 returns false", "    C2: case 2 returns false",
                           "    C3: case 3 returns true", "Loop: executed 3 times"}));
}

TEST_F(Conditions, ASwitchFlagIsClearedOnEveryExecution)
{
    auto *group = Add<TRunTestLoop>(script, "Twice");
    // Two passes through one switch: had the match of the first pass stayed set, C1 would not be
    // tried again and the second pass would lack its lines.
    group->Count = 2;
    auto *switchAction = Add<TSwitchAction>(*group, "Sw");
    switchAction->Expression = "1";
    auto *match = Add<TCaseAction>(*switchAction, "C1");
    match->Expression = "1";
    Log(*match, "One");
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Sw: switch 1", "C1: case 1 returns true", "One: ran", "Sw: switch 1",
                                    "C1: case 1 returns true", "One: ran"}));
}

TEST_F(Conditions, ACaseOutsideASwitchFailsWithATypeCastError)
{
    // A case takes its parent to be a switch; under the script itself that cast fails and ends the
    // run.
    auto *alone = Add<TCaseAction>(script, "C1");
    alone->Expression = "1";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"C1: " + CoreTexts::InvalidClassTypecast});
}

TEST_F(Conditions, IfShowsTheExpressionValueAtABreakpoint)
{
    auto *condition = Add<TIfAction>(script, "If1");
    condition->Expression = "2 * 3";
    QStringList lines;
    // DebugInfo works the expression out itself, as the script has not run; the value is shown as
    // it is, 6, and need not be a Boolean.
    condition->DebugInfo(lines);
    EXPECT_EQ(lines, QStringList{"Expression returns: 6"});
}

TEST_F(Conditions, TheDesignersCheckOfConditionsAndBranches)
{
    auto *condition = Add<TIfAction>(script, "If1");
    condition->Expression = "1 +";
    Add<TElseAction>(script, "AfterIf");
    auto *switchAction = Add<TSwitchAction>(script, "Sw");
    Add<TElseAction>(*switchAction, "Head");
    auto *branch = Add<TCaseAction>(*switchAction, "C1");
    Add<TRegExAction>(*branch, "Re");
    // A comparison with both values left empty is complete as it stands and adds no error.
    Add<TCompareAction>(script, "Cmp");
    Add<TElseAction>(script, "AfterCmp");
    Log(script, "Plain");
    // Follows a plain action, so it is the one Else reported; the disabled one after it is passed
    // over.
    Add<TElseAction>(script, "Misplaced");
    auto *disabled = Add<TElseAction>(script, "Disabled");
    disabled->SetEnabled(false);

    TCheckErrorsObject check;
    check.Init(&script, {});
    check.Check();
    QStringList errors;
    for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
        errors.append(line.text);
    // Asserted first because the lines below index into the list.
    ASSERT_EQ(errors.size(), 6) << errors.join('|').toStdString();
    EXPECT_TRUE(errors[0].startsWith("[If1]: ")) << errors[0].toStdString();
    EXPECT_EQ(errors.mid(1),
              (QStringList{"[Sw]: Define expression.", "[C1]: Define expression.", "[Re]: Define pattern.",
                           "[Re]: Define input.", "[Misplaced]: " + ActionTexts::ElseCheckMisplaced}));
}
