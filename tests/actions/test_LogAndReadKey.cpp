/*
 * Runs the log and read-key actions inside a script and compares the messages and values they
 * leave behind. The helpers add an action to the fixture's script and return a pointer, so a test
 * can still change properties before RunScript. Afterwards the lines are read through Trace() or
 * the log, and results through Value(), the run's note or the variable that received them. The
 * same script object may be run again with changed properties.
 */
#include "ActionTestSupport.h"

#include "actions/TDbTableAction.h"
#include "actions/TLogAction.h"
#include "actions/TReadKeyAction.h"
#include "actions/TVariableAction.h"

namespace {

class LogAndReadKey : public ActionRunTest
{
protected:
    TLogAction *AddLog(const QString &value)
    {
        auto *action = Add<TLogAction>(script, "Note");
        action->Value = value;
        return action;
    }

    TReadKeyAction *AddReadKey(const QString &values, const QString &key, bool semicolons)
    {
        auto *action = Add<TReadKeyAction>(script, "Keys");
        action->Values = values;
        action->Key = key;
        action->SemicolonDelimiter = semicolons;
        return action;
    }
};

} // namespace

TEST_F(LogAndReadKey, LogWritesItsWholeTextAlsoWithActionLoggingOff)
{
    const QString longText(300, u'y');
    Add<TRunTestValue>(script, "Source")->Value = Variant(longText);
    AddLog("text: %Source.Value%");
    Log(script, "Other");
    script.SetLogActions(false);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    // The test log action is not forced, so it stays out.
    EXPECT_EQ(Trace(), QStringList{"Note: text: " + longText});
}

TEST_F(LogAndReadKey, LogFollowsTheActionsOwnLogSwitch)
{
    AddLog("hidden")->SetLog(false);
    RunScript();
    EXPECT_EQ(Trace(), QStringList());
}

TEST_F(LogAndReadKey, AFailingLogTemplateDoesNotStopTheScript)
{
    auto *note = AddLog("%Missing.Value%");
    EXPECT_TRUE(note->IgnoreFailure());
    Log(script, "After");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    const QStringList trace = Trace();
    // An assertion that ends the test here, because first() and last() below need a list that is
    // not empty.
    ASSERT_EQ(trace.size(), 2);
    EXPECT_TRUE(trace.first().startsWith("Note: ")) << trace.first().toStdString();
    // The failure still leaves an mtActionError line, although the run counts as a success.
    EXPECT_EQ(log.Texts(mtActionError).size(), 1);
    EXPECT_EQ(trace.last(), "After: ran");
}

TEST_F(LogAndReadKey, IsNoteSetsTheRunsNoteInsteadOfLogging)
{
    Add<TRunTestValue>(script, "Order")->Value = Variant(42);
    AddLog("order %Order.Value%")->IsNote = true;
    RunScript();
    EXPECT_EQ(script.Note, "order 42");
    EXPECT_EQ(Trace(), QStringList());
}

TEST_F(LogAndReadKey, ReadKeyFindsTheFirstPairOfTheNameInEitherForm)
{
    struct KeyCase
    {
        QString values;
        QString key;
        bool semicolons;
        QString expected;
    };
    // Names match without regard to case and the first match wins, so b gives 2 although B=3
    // follows. A value starts after the first equals sign: b=x=y gives x=y. Without semicolons,
    // a=1;b=2 is one line with the single name a, so b is not found. An entry without an equals
    // sign is no pair.
    const KeyCase cases[] = {
        {"a=1;b=2", "B", true, "2"},
        {"a=1;b=2", "c", true, ""},
        {"a=1\r\nb=2\r\nB=3", "b", false, "2"},
        {"a=1\nb=x=y", "B", false, "x=y"},
        {"a=1;b=2", "b", false, ""},
        // With semicolons a value keeps its line breaks.
        {"a=one\r\ntwo\nthree;b=2", "a", true, "one\r\ntwo\nthree"},
        {"note without pair;a=1", "note without pair", true, ""},
    };
    // One action serves all rows, so a value left from the row before would show: the first row
    // yields 2, the second expects an empty text.
    auto *keys = AddReadKey(QString(), QString(), false);
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.values.toStdString() + " / " + c.key.toStdString());
        keys->Values = c.values;
        keys->Key = c.key;
        keys->SemicolonDelimiter = c.semicolons;
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess);
        EXPECT_EQ(keys->Value(), Variant(c.expected));
    }
}

TEST_F(LogAndReadKey, ReadKeyExpandsItsTemplatesAndLogsKeyAndValue)
{
    Add<TRunTestValue>(script, "Req")->Value = Variant("user=ann;pass=x");
    AddReadKey("%Req.Value%", "USER", true);
    RunScript();
    // The log names the key as the property spells it, not as the text does.
    EXPECT_EQ(Trace(), QStringList{"Keys: read key USER returns ann"});
}

TEST_F(LogAndReadKey, ReadKeyHandsItsValueOnThroughAssignResultTo)
{
    auto *variable = Add<TVariableAction>(script, "Var");
    // Disabled so that it does not run; it is there as a target that cannot take a value.
    Add<TDbTableAction>(script, "Db")->SetEnabled(false);
    auto *keys = AddReadKey("a=1;b=2", "b", true);
    keys->AssignResultTo = "VAR";
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(variable->RuntimeValue(), Variant("2"));
    // The result went to the variable, which VAR found despite its other case, and the action's
    // own Value stays empty.
    EXPECT_TRUE(keys->Value().isEmpty());
    keys->AssignResultTo = "Db";
    RunScript();
    EXPECT_EQ(log.Texts(mtActionError).last(), "Keys: Action Db cannot hold result");
}
