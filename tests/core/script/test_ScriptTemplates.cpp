/*
 * Checks how a script replaces references such as %A.Value%, using a fixture script whose actions
 * hold text, numbers, a date, Null, Empty and text that itself looks like a reference. The same
 * expansion is reached through GetVarText, which yields text, GetVarValue, which can yield other
 * kinds, and a connection's Modified. Failures are turned into text too, so one table can hold
 * both results and error messages. Later tests cover the lists of names, validation and writing
 * system variables. GoogleTest builds a new fixture for each test, so a request or action set in
 * one does not reach another.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A script whose actions offer values of every kind, some of which hold
// references themselves.
class ScriptTemplates : public ::testing::Test
{
protected:
    ScriptTemplates()
    {
        RegisterScriptTestActions();
        value("A", QStringLiteral("alpha"));
        value("B", 42);
        value("F", 2.5);
        value("T", true);
        // Null and Empty are separate kinds of Variant, yet both are expected to insert the word
        // Null into text.
        value("N", Variant::null());
        value("E", Variant());
        value("D", Variant::fromDateTime(DateTimeCodec::encodeDate(2024, 2, 29)));
        // The next three values catch a second pass over inserted text: R would turn into alpha,
        // the percent sign of Pct would pair with a later one, and Loop would never finish
        // growing.
        value("R", QStringLiteral("%A.Value%"));
        value("Pct", QStringLiteral("50%"));
        value("Loop", QStringLiteral("x%Loop.Value%"));
        // A nested action is found at any depth.
        auto *group = AddAction<TRunTestGroup>(script, script, "Group");
        AddAction<TRunTestValue>(script, *group, "Deep")->Value = QStringLiteral("deep");
    }

    // Adds the action directly under the script; its name is the part a reference gives before the
    // point, so value("B", 42) is read as %B.Value%.
    void value(const QString &name, const Variant &value)
    {
        AddAction<TRunTestValue>(script, script, name)->Value = value;
    }

    // The expansion or the message of the error it raises, prefixed "!".
    template<class F>
    static QString outcome(F &&expand)
    {
        // Only Exception is turned into text; anything else thrown leaves the helper and fails the
        // test. The "!" keeps an error apart from an expansion that happens to read the same.
        try {
            return expand();
        } catch (const Exception &error) {
            return u'!' + error.message();
        }
    }

    TJuxtornScript script;
};

// One row is expanded in both modes, and the mode matters only for references that cannot be
// resolved.
struct TemplateCase
{
    const char *name;
    QString text;
    QString expected; // "!" and the message for an error
    // Left as {} it holds no value, and the test then expects the same outcome as with
    // nfaException. An empty string here would instead mean that empty text is expected.
    std::optional<QString> ignoring; // with nfaIgnore when it differs
};

} // namespace

TEST_F(ScriptTemplates, GetVarTextExpandsInOnePassFromLeftToRight)
{
    // The row "100%% of %A.Value%" shows how signs pair. The first two enclose nothing and stay;
    // the second then opens a reference named " of ", closed by the third, which gives the error.
    // With nfaIgnore that text is kept and the third sign is free again to open %A.Value%, so the
    // result is "100%% of alpha". In "%A.Value%%%" the reference uses up its closing sign, and the
    // two left over stay as they are.
    const TemplateCase cases[] = {
        {"text without references stays", "plain 100 % text", "plain 100 % text", {}},
        {"one reference", "%A.Value%", "alpha", {}},
        {"names ignore letter case", "x %a.VALUE% y", "x alpha y", {}},
        {"nested action", "%deep.value%", "deep", {}},
        {"two references", "%A.Value% and %B.Value%", "alpha and 42", {}},
        {"same reference twice", "%A.Value%/%A.Value%", "alpha/alpha", {}},
        {"integer", "n=%B.Value%", "n=42", {}},
        {"float", "%F.Value%", "2.5", {}},
        {"Boolean", "%T.Value%", "True", {}},
        {"date", "%D.Value%", "29.02.2024", {}},
        {"Null inserts Null", "[%N.Value%]", "[Null]", {}},
        {"Empty inserts Null", "[%E.Value%]", "[Null]", {}},
        {"reference then two percent signs", "%A.Value%%%", "alpha%%", {}},
        {"two percent signs alone", "100%%", "100%%", {}},
        {"lone percent sign", "50% off", "50% off", {}},
        {"percent sign without a partner after a reference", "%A.Value% 50% off", "alpha 50% off", {}},
        {"inserted reference is not expanded again", "%R.Value%", "%A.Value%", {}},
        {"also when it appears twice", "%R.Value% %R.Value%", "%A.Value% %A.Value%", {}},
        {"a value referring to itself ends", "%Loop.Value%", "x%Loop.Value%", {}},
        {"inserted percent sign pairs with nothing", "%Pct.Value% %A.Value%", "50% alpha", {}},
        {"missing action", "%Missing.Value%", "!Action Missing not found", "%Missing.Value%"},
        {"missing action, then a found one", "%Missing.Value% %A.Value%", "!Action Missing not found",
         "%Missing.Value% alpha"},
        {"percent signs around plain words", "100%% of %A.Value%", "!Action  of  not found", "100%% of alpha"},
        {"failing value", "%A.Broken%", "!Unable to get value from the action A.", "%A.Broken%"},
        {"value the action does not know", "%A.Size%", "!Unable to get value from the action A.", "%A.Size%"},
        {"unknown system variable raises in both modes", "%System.Nothing%",
         "!Cannot find variable System.Nothing", "!Cannot find variable System.Nothing"},
        {"system prefixes in any case", "[%SYSTEM.Empty%][%script.MOCKUP%]", "[][False]", {}},
    };
    for (const TemplateCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(outcome([&] { return script.GetVarText(test.text, nfaException); }).toStdString(),
                  test.expected.toStdString());
        // An unknown system variable raises here as well, unlike a missing action, whose reference
        // stays in the text as written.
        EXPECT_EQ(outcome([&] { return script.GetVarText(test.text, nfaIgnore); }).toStdString(),
                  test.ignoring.value_or(test.expected).toStdString());
    }
}

TEST_F(ScriptTemplates, GetVarValueKeepsTheKindOfALoneReference)
{
    // A text that is exactly one reference returns the value itself, so %B.Value% gives the
    // integer 42. Anything around it, even a second reference, makes the result text:
    // %B.Value%%B.Value% gives the string "4242".
    const struct
    {
        const char *name;
        QString text;
        Variant expected;
    } cases[] = {
        {"integer", "%B.Value%", 42},
        {"float", "%F.Value%", 2.5},
        {"Boolean", "%t.value%", true},
        {"Null", "%N.Value%", Variant::null()},
        {"date", "%D.Value%", Variant::fromDateTime(DateTimeCodec::encodeDate(2024, 2, 29))},
        {"system Null", "%System.Null%", Variant::null()},
        {"a lone reference's value is not expanded", "%R.Value%", QStringLiteral("%A.Value%")},
        {"text without references", "abc", QStringLiteral("abc")},
        {"two references are a template", "%A.Value% and %B.Value%", QStringLiteral("alpha and 42")},
        {"two adjacent references", "%B.Value%%B.Value%", QStringLiteral("4242")},
        {"reference inside text", "n=%B.Value%", QStringLiteral("n=42")},
        {"Null inside text", "%N.Value% x", QStringLiteral("Null x")},
        {"inserted references are not expanded", "Hi %R.Value%", QStringLiteral("Hi %A.Value%")},
        {"also twice", "%R.Value%-%R.Value%", QStringLiteral("%A.Value%-%A.Value%")},
        {"a value referring to itself ends", "Hi %Loop.Value%", QStringLiteral("Hi x%Loop.Value%")},
        {"inserted percent signs pair with nothing", "%Pct.Value% %A.Value%", QStringLiteral("50% alpha")},
        {"a point is needed to be one reference", "%A%", QStringLiteral("%A%")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The %A% row needs nfaIgnore because it expects its own text back. A lone reference that
        // fails raises even in that mode, as GetVarValueErrors shows, so getting %A% back proves
        // it was handled as a template.
        const Variant value = test.text == "%A%" ? script.GetVarValue(test.text, nfaIgnore)
                                                 : script.GetVarValue(test.text, nfaException);
        // The kind is compared on its own, so that a number returned as text, or the reverse, is
        // reported even if the two values would compare equal.
        EXPECT_EQ(value.type(), test.expected.type()) << value.typeName().toStdString();
        EXPECT_TRUE(value == test.expected) << value.toText().toStdString();
    }
}

TEST_F(ScriptTemplates, GetVarValueErrors)
{
    // The same missing action is asked for alone and after "x ". With nfaIgnore the first still
    // raises, since there is no surrounding text to leave it in, while the second comes back
    // unchanged.
    const struct
    {
        const char *name;
        QString text;
        TNotFoundAction nfa;
        QString expected;
    } cases[] = {
        {"a lone reference must be found even when ignoring", "%Missing.Value%", nfaIgnore,
         "!Action Missing not found"},
        {"inside text it may stay", "x %Missing.Value%", nfaIgnore, "x %Missing.Value%"},
        {"inside text it raises when asked", "x %Missing.Value%", nfaException, "!Action Missing not found"},
        {"a failing value inside text", "x %A.Broken%", nfaException, "!Unable to get value from the action A."},
        {"it may stay when ignoring", "x %A.Broken%", nfaIgnore, "x %A.Broken%"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(outcome([&] { return script.GetVarValue(test.text, test.nfa).toText(); }).toStdString(),
                  test.expected.toStdString());
    }
}

// An app may send any text, percent signs and references included: what a
// request carries is data and never reads the values of other actions.
TEST_F(ScriptTemplates, RequestValuesAreDataNeverTemplates)
{
    // The references in the request name actions that exist, so a wrong expansion would show at
    // once as alpha, 42, 2.5 or True instead of the text that was sent.
    const QString v1 = R"({"Type":"%A.Value%","Search_Phrase":"%A.Value%","Search_ScriptString":"%B.Value%",)"
                       R"("Save_update_Row_string":"%F.Value%","appid":"%T.Value%"})";
    // The newer protocol carries the same data under other keys: cmd is read as Request.Type,
    // search1 as Request.SearchPhrase, script as Request.SearchScript and columnId as
    // Request.SearchColumn.
    const QString v2 = R"({"cmd":"%A.Value%","search1":"%A.Value% 100%","script":"%B.Value%",)"
                       R"("columnId":"%Deep.Value%"})";
    const struct
    {
        const char *name;
        // Refers to v1 or v2 above, which must therefore outlive the table.
        const QString &request;
        int version;
        QString text;
        QString expected;
    } cases[] = {
        {"search phrase", v1, 1, "%Request.SearchPhrase%", "%A.Value%"},
        {"search phrase inside text", v1, 1, "find %Request.SearchPhrase%!", "find %A.Value%!"},
        {"search phrase next to a real reference", v1, 1, "%Request.SearchPhrase%%A.Value%", "%A.Value%alpha"},
        {"command", v1, 1, "[%Request.Type%]", "[%A.Value%]"},
        {"search script", v1, 1, "[%Request.SearchScript%]", "[%B.Value%]"},
        {"update key", v1, 1, "[%Request.UpdateKey%]", "[%F.Value%]"},
        {"app id", v1, 1, "[%System.AppId%]", "[%T.Value%]"},
        {"newer protocol's search phrase", v2, 2, "[%Request.SearchPhrase%]", "[%A.Value% 100%]"},
        {"newer protocol's command", v2, 2, "[%Request.Type%]", "[%A.Value%]"},
        {"search column", v2, 2, "[%Request.SearchColumn%]", "[%Deep.Value%]"},
        {"search script of the newer protocol", v2, 2, "[%Request.SearchScript%]", "[%B.Value%]"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Set anew for each row, with the version that matches its keys, so rows can be reordered
        // or added freely.
        script.SetRequest(test.request, test.version);
        // The request variables are all found, so both modes must agree. A row that is one bare
        // reference also takes GetVarValue's path for a lone reference, while the bracketed rows
        // take the template path.
        for (TNotFoundAction nfa : {nfaException, nfaIgnore}) {
            EXPECT_EQ(script.GetVarText(test.text, nfa).toStdString(), test.expected.toStdString());
            EXPECT_EQ(script.GetVarValue(test.text, nfa).toText().toStdString(), test.expected.toStdString());
        }
    }
    // Connection settings pass through the same expansion.
    script.SetRequest(v1, 1);
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetConnectionType("TRunTestConnection");
    // The cast is unchecked and relies on the type name set just before.
    auto *connection = static_cast<TRunTestConnection *>(database->Connection());
    EXPECT_EQ(connection->Modified("db-%Request.SearchPhrase%"), "db-%A.Value%");
}

TEST_F(ScriptTemplates, GetVariableValueSplitsAtTheFirstPoint)
{
    // "Dotted.Value.More" is split into the action Dotted and the name Value.More, which that
    // action does not know. A split at the last point would look for an action called Dotted.Value
    // and report it as not found instead.
    auto *dotted = AddAction<TRunTestValue>(script, script, "Dotted");
    dotted->Value = QStringLiteral("dot");
    // The name after the first point is the action's to judge.
    EXPECT_EQ(outcome([&] { return script.GetVariableValue("Dotted.Value.More", nfaException, false).toText(); }),
              "!Unable to get value from the action Dotted.");
    EXPECT_EQ(script.GetVariableValue("Dotted.value", nfaException, false).toText(), "dot");
    // Without a point the whole text names the action.
    EXPECT_EQ(script.GetVariableValue("Nowhere", nfaIgnore, false).toText(), "%Nowhere%");
}

TEST_F(ScriptTemplates, ModifyStringExpandsConnectionSettings)
{
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetConnectionType("TRunTestConnection");
    auto *connection = static_cast<TRunTestConnection *>(database->Connection());
    // Stops the test here on null, because the lines below call through the pointer.
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Modified("%A.Value%:%B.Value%"), "alpha:42");
    // Settings are expanded strictly: a missing action raises rather than leaving its reference in
    // the setting.
    EXPECT_THROW(connection->Modified("%Missing.Value%"), Exception);
}

TEST_F(ScriptTemplates, DesignTimeValuesArePreparedOnlyOutsideARun)
{
    // The cast holds because the fixture created A as a TRunTestValue.
    auto *a = static_cast<TRunTestValue *>(script.ActionByName("A"));
    script.GetVarText("%A.Value%", nfaException);
    EXPECT_EQ(a->DesignTimePrepared, 0); // not in the server and the console
    SetDesignMode(true);
    script.GetVarText("%A.Value%", nfaException);
    // The mode is not part of the script, so it must be switched off again or it would carry over
    // into tests that run later in the same process.
    SetDesignMode(false);
    // The counter was 0 after the first expansion, so the single preparation comes from the one
    // made in design mode.
    EXPECT_EQ(a->DesignTimePrepared, 1);
}

TEST_F(ScriptTemplates, VariableListsOfTheDesigner)
{
    // A separate script keeps the expected list short, without the fixture's own actions.
    TJuxtornScript small;
    AddAction<TRunTestValue>(small, small, "One");
    // Hidden sits under a group with no name and is left out of the list, while Two, under the
    // named group G, appears under its own name without the group's. The groups themselves add no
    // entries.
    auto *unnamed = AddAction<TRunTestGroup>(small, small, "");
    AddAction<TRunTestValue>(small, *unnamed, "Hidden");
    auto *group = AddAction<TRunTestGroup>(small, small, "G");
    AddAction<TRunTestValue>(small, *group, "Two");

    QStringList actions;
    small.GetActionVariables(actions);
    EXPECT_EQ(actions, (QStringList{"One.Value", "One.Text", "Two.Value", "Two.Text"}));

    QStringList system;
    TJuxtornScript::GetScriptVariables(system);
    // The order counts, as whole lists are compared. Not every name that expands is listed:
    // System.AppId works in a template but is missing here.
    const QStringList expectedSystem{"System.ClientsFolder", "System.Null",         "System.Empty",
                                     "System.Now",           "Script.Folder",       "Script.Mockup",
                                     "Request.Json",         "Request.AppId",       "Request.Headers",
                                     "Request.Type",         "Request.SearchPhrase", "Request.SearchColumn",
                                     "Request.SearchScript", "Request.Update",      "Request.UpdateKey"};
    EXPECT_EQ(system, expectedSystem);

    QStringList all;
    small.GetVariables(all, {vtSystem, vtProject}, true);
    // System names come first, then a "-" entry as separator, then the variables of the actions.
    EXPECT_EQ(all, expectedSystem + QStringList{"-"} + actions);
    QStringList onlyActions;
    small.GetVariables(onlyActions, {vtProject}, false);
    EXPECT_EQ(onlyActions, actions);
}

TEST_F(ScriptTemplates, ValidationNamesTheFirstInvalidReference)
{
    // The third and fourth rows hold the same two invalid references in opposite order, which
    // shows that the leftmost one is reported. An empty expectation means that validation raises
    // nothing.
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {"%A.Value% %deep.TEXT% %System.Now% %request.appid%", ""},
        {"%A.Value%%%", ""},
        {"%A.Value% %Missing.Value% %A.Nothing%", "Cannot find action Missing"},
        {"%A.Nothing% %Missing.Value%", "Cannot find A.Nothing"},
        {"%Script.Nothing%", "Cannot find variable Script.Nothing"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        // Stays empty when nothing is raised, which is what the valid rows compare against.
        QString message;
        try {
            script.ValidateVarText(test.text);
        } catch (const Exception &error) {
            message = error.message();
        }
        EXPECT_EQ(message.toStdString(), test.expected.toStdString());
    }
}

TEST_F(ScriptTemplates, WritableSystemVariables)
{
    TJuxtornScript target;
    QStringList names;
    TJuxtornScript::GetSystemWriteVariables(names);
    EXPECT_EQ(names, (QStringList{"Script.Mockup", "Response.NewId"}));
    EXPECT_TRUE(TJuxtornScript::IsSystemWriteVariable("Script.Mockup"));
    EXPECT_TRUE(TJuxtornScript::IsSystemWriteVariable("Response.NewId"));
    // Reading is more lenient: %script.MOCKUP% expands in a template, but the same spelling is not
    // accepted for writing.
    EXPECT_FALSE(TJuxtornScript::IsSystemWriteVariable("script.mockup")); // letter case counts
    EXPECT_FALSE(TJuxtornScript::IsSystemWriteVariable("Script.Folder"));

    // Values are converted to the kind of the variable: the text "true" and the number 0 become a
    // Boolean, and the number 17 below is stored as the text "17".
    target.SetSystemWriteVariable("Script.Mockup", QStringLiteral("true"));
    EXPECT_TRUE(target.Mockup());
    target.SetSystemWriteVariable("Script.Mockup", 0);
    EXPECT_FALSE(target.Mockup());
    target.SetSystemWriteVariable("Response.NewId", 17);
    EXPECT_EQ(target.MobileApp().NewId, "17");
    target.SetSystemWriteVariable("response.newid", 18); // ignored
    target.SetSystemWriteVariable("SCRIPT.MOCKUP", true); // ignored
    // The ignored writes carried 18 and true, which differ from the 17 and False set before, so
    // either one taking effect would show here.
    EXPECT_EQ(target.MobileApp().NewId, "17");
    EXPECT_FALSE(target.Mockup());
}
