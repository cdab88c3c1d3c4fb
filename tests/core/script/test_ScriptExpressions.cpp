/*
 * Tests how script expressions read action values, system variables and the request, both during a
 * run and when calculated directly. The fixture holds a script with a message log, and Value adds
 * actions that compute an expression or fill a template. The last tests cover the MD5 function and
 * the set of functions a script offers to its expressions.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/script/TMD5Function.h"
#include "core/support/Exception.h"

#include <gtest/gtest.h>

namespace {

class ScriptExpressions : public ::testing::Test
{
protected:
    ScriptExpressions()
    {
        RegisterScriptTestActions();
        log.Attach(script);
        // Makes Run return only when the run is over, so the tests can read results on the next
        // line.
        script.SetWaitForExecute(true);
    }

    // With an empty expression the action serves as a plain holder, whose Value a test can set
    // itself.
    TRunTestValue *Value(const QString &name, const QString &expression, const QString &text = {})
    {
        auto *action = AddAction<TRunTestValue>(script, script, name);
        action->Expression = expression;
        action->Template = text;
        return action;
    }

    // Gives the message of the Exception thrown by the work, or an empty string if it threw
    // nothing. Other kinds of exception pass through.
    static std::string errorOf(const std::function<void()> &work)
    {
        try {
            work();
        } catch (const Exception &error) {
            return error.message().toStdString();
        }
        return {};
    }

    // Declared before the script and therefore destroyed after it, so messages sent while the
    // script goes still have a receiver.
    MessageLog log;
    TJuxtornScript script;
};

} // namespace

TEST_F(ScriptExpressions, ActionValuesFlowThroughARun)
{
    // The actions build on each other in the order they are added: 2 + 3 = 5, then 5 * 10 = 50.
    // The next expression writes "count.value" in lower case, as names are matched ignoring case.
    auto *count = Value("Count", "2 + 3");
    auto *total = Value("Total", "count.value * 10");
    // Script.Mockup is false in this run, so the search phrase "blue" of the request is taken and
    // put in upper case.
    auto *label = Value("Label", "IF(Script.Mockup; 'mock'; UPPER(Request.SearchPhrase))");
    auto *hash = Value("Hash", "MD5(Label.Value)");
    auto *none = Value("None", "ISNULL(Missing.Value)");
    // None is computed before this action has its turn, so the null has to be there already when
    // the run starts.
    AddAction<TRunTestValue>(script, script, "Missing")->Value = Variant::null();
    auto *report = Value("Report", "", "%Total.Value% items, %Label.Value%, %Hash.Value%");
    script.SetRequest(R"({"cmd":"get","search1":"blue"})", 2);

    script.PrepareForRun();
    script.Run();

    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(count->Value.toInt(), 5);
    EXPECT_TRUE(total->Value.isNumber());
    EXPECT_EQ(total->Value.toInt(), 50);
    EXPECT_EQ(hash->Value.toText(), "1b3e1ee9bff86431dea6b181365ba65f");
    EXPECT_EQ(label->Value.toText(), "BLUE");
    EXPECT_EQ(none->Value.toBool(), true);
    EXPECT_EQ(report->Text, "50 items, BLUE, 1b3e1ee9bff86431dea6b181365ba65f");
    // Only Report has a template, so only it sends a text.
    EXPECT_EQ(log.Texts(mtInfo), QStringList{"Report: 50 items, BLUE, 1b3e1ee9bff86431dea6b181365ba65f"});
}

TEST_F(ScriptExpressions, AFailingExpressionFailsItsAction)
{
    Value("Ok", "1");
    // Ok exists but offers no value called Nothing. The failure shows up when the value is read,
    // and the message names the action asked, not the name that is missing.
    Value("Bad", "Ok.Nothing + 1");
    script.PrepareForRun();
    script.Run();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Bad: Unable to get value from the action Ok."});
}

TEST_F(ScriptExpressions, HostVariablesAreActionsAndReadableSystemVariables)
{
    Value("Orders", "");
    const struct
    {
        const char *name;
        bool known;
    } cases[] = {
        {"Orders.Value", true},
        {"orders.anything", true}, // the name after the point is not checked
        {"Orders", true},
        {"Missing.Value", false},
        {"System.Now", true},
        {"request.json", true},
        {"System.Nothing", false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool known = !test.known;
        script.OnIsVariable(nullptr, test.name, known);
        EXPECT_EQ(known, test.known);
    }
}

TEST_F(ScriptExpressions, CalcPrepareAndCheck)
{
    // The value is set by hand, as nothing here is run: 4 * 2 + 1.5 = 9.5.
    Value("A", "")->Value = 4;
    EXPECT_EQ(script.CalcExpression("A.Value * 2 + 1.5").toDouble(), 9.5);
    ASSERT_NE(script.Expr(), nullptr);
    TqzRPNExpr *kept = script.Expr();
    EXPECT_EQ(script.CalcExpression("'x' + 'y'").toText(), "xy");
    EXPECT_EQ(script.Expr(), kept); // one kept object

    std::unique_ptr<TqzRPNExpr> prepared = script.PrepareExpression("A.Value + 1");
    EXPECT_EQ(prepared->GetValue().toInt(), 5);
    // The prepared expression is not compiled again; it only reads the new value, so 4 + 1 becomes
    // 10 + 1.
    static_cast<TRunTestValue *>(script.ActionByName("A"))->Value = 10;
    EXPECT_EQ(prepared->GetValue().toInt(), 11); // values are read at each evaluation
    // A prepared expression is an object of its own, so later calls of CalcExpression do not
    // replace it.
    EXPECT_NE(prepared.get(), script.Expr());

    // Returns true when all names are known, and throws with the first unknown one otherwise.
    EXPECT_TRUE(script.CheckExpressionErrors("A.Value + 1"));
    EXPECT_EQ(errorOf([&] { script.CheckExpressionErrors("Missing.Value + 1"); }),
              "Unknown ident >Missing.Value< in expression >Missing.Value + 1<.");
    EXPECT_EQ(errorOf([&] { script.CheckExpressionErrors("System.Nothing"); }),
              "Unknown ident >System.Nothing< in expression >System.Nothing<.");
    // Only the presence of a message is checked, not its wording.
    EXPECT_EQ(errorOf([&] { script.CalcExpression("(1 + "); }).empty(), false);
}

TEST_F(ScriptExpressions, AValueThatEvaluatesAnExpressionInsideAnotherEvaluation)
{
    // An action whose value computes an expression of the script while the
    // kept expression is being evaluated.
    class Computed : public TRunTestValue
    {
    public:
        using TRunTestValue::TRunTestValue;
        // Called while the outer expression is only half evaluated. Working in the same kept
        // object would destroy the outer state, so the nested call must leave that intact: 20 + 1
        // = 21, then 21 * 2 = 42.
        Variant GetValue(const QString &, bool) override { return GetProject()->CalcExpression("20 + 1"); }
    };
    auto *computed = new Computed(&script);
    computed->setObjectName("Computed");
    script.Add(computed);
    EXPECT_EQ(script.CalcExpression("Computed.Value * 2").toInt(), 42);
}

TEST(TMD5Function, LowerCaseHexDigestOfTheTextsUtf8Bytes)
{
    TJuxtornScript script;
    const struct
    {
        QString text;
        QString digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {QStringLiteral("ä€"), "f1e21d5366cff108f242f8e4853aabae"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        QString quoted = test.text;
        // The text goes between single quotes as it is, so a new row must not contain one. The
        // last row holds characters of two and three UTF-8 bytes, whose digest would differ in
        // another encoding.
        EXPECT_EQ(script.CalcExpression("MD5('" + quoted + "')").toText().toStdString(),
                  test.digest.toStdString());
    }
    // NUMTOSTR yields the text "50", so this is the digest of those two characters.
    EXPECT_EQ(script.CalcExpression("md5(NUMTOSTR(50))").toText(), "c0c7c76d30bd3dcaefc96f40275bdc0a");
    // The parameter is text: a number is refused like in every text function.
    EXPECT_THROW(script.CalcExpression("MD5(50)"), Exception);
}

TEST(TMD5Function, RegisteredOnTopOfTheLibraryWithoutTotals)
{
    TJuxtornScript script;
    const TqzExprEnvironment *environment = script.GetExprEnvironment();
    // The environment is built on first use and then shared, so repeated calls must give the same
    // pointer.
    ASSERT_EQ(environment, script.GetExprEnvironment()); // made once
    const TRPNFunctionClass *md5 = environment->FindFunctionClass("MD5");
    ASSERT_NE(md5, nullptr);
    EXPECT_EQ(md5->ParamTypes, "S");
    EXPECT_EQ(md5->Group, "String");
    EXPECT_EQ(md5->Description, "Returns MD5 hash of a string.");
    // UPPER shows that the library's functions are still there beside MD5, while the totals SUM
    // and COUNT are not offered.
    EXPECT_NE(environment->FindFunctionClass("UPPER"), nullptr);
    EXPECT_EQ(environment->FindFunctionClass("SUM"), nullptr);
    EXPECT_EQ(environment->FindFunctionClass("COUNT"), nullptr);
}
