/*
 * Small scripts of actions run against a JSON request, and the tests compare the trace, the logged
 * errors and the finished response text. A test sets the request together with its version number,
 * adds actions in the order they are to run, runs the script and then reads the results. Version 2
 * requests carry cmd and Rows, version 1 requests carry Type and Lines of columns, and the
 * response follows the version of the request. TRequestLinesAction makes one line current at a
 * time, and other actions read it through placeholders such as %Lines.Qty%. The add and clear
 * actions work on the response held by the script's MobileApp.
 */
#include "ActionTestSupport.h"

#include "actions/TAddToResponseAction.h"
#include "actions/TClearResponseAction.h"
#include "actions/TIfAction.h"
#include "actions/TRequestLinesAction.h"
#include "core/support/Exception.h"

namespace {

// The rows mix texts with a bare number, null and true, so the tests also show how values that are
// not texts read back.
const QString SaveRequest = R"({"cmd":"Save","table":"Orders","Rows":[{"id":"a","Qty":"5","Note":"x"},)"
                            R"({"id":"b","Qty":7,"Note":null},{"id":"c","Qty":"9","Note":true}]})";
// Qty is matched against CDSInternalName, not DbPublicName, which is Quantity in the first column.
// The second line holds Qty twice, 7 and then 8, and the tests expect the first one to win.
const QString Version1Request
    = R"({"Type":"Save","Lines":[{"columns":[{"DbPublicName":"Quantity","CDSInternalName":"Qty","DataValue":"5"}]},)"
      R"({"columns":[{"CDSInternalName":"Qty","DataValue":"7"},{"CDSInternalName":"Qty","DataValue":"8"}]}]})";

// The member Show works on the fixture's own script. The static one takes a separate ActionScript,
// for tests that start afresh for each case in a loop.
class ResponseActions : public ActionRunTest
{
protected:
    // The placeholders in text are filled in when the action runs, so the trace entry "name: text"
    // shows what was current at that moment.
    TRunTestValue *Show(TJuxScriptObject &parent, const QString &name, const QString &text)
    {
        auto *action = Add<TRunTestValue>(parent, name);
        action->Template = text;
        return action;
    }
    // Used as the message of the status assertions, so that a failed run tells which action went
    // wrong.
    QString Failure() const { return log.Texts(mtActionError).join("|"); }
    static TRunTestValue *Show(ActionScript &run, const QString &name, const QString &text)
    {
        auto *action = run.Add<TRunTestValue>(run.script, name);
        action->Template = text;
        return action;
    }
};

} // namespace

TEST_F(ResponseActions, Version2SaveRunsTheChildrenForEveryRow)
{
    script.SetRequest(SaveRequest, 2);
    auto *lines = Add<TRequestLinesAction>(script, "Lines");
    // Row is a child of Lines, not of the script, which is why it runs once for each line.
    Show(*lines, "Row", "%Lines.Qty%/%Lines.Note%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Lines: iteration for line 1", "Row: 5/x", "Lines: iteration for line 2",
                                    "Row: 7/null", "Lines: iteration for line 3", "Row: 9/true"}));
    // The line is a copy: it outlives the request the run freed.
    EXPECT_FALSE(script.Request().has_value());
    // The last line stays current after the walk, so this reads row c.
    EXPECT_EQ(lines->GetValue("Qty", false).toText(), "9");
}

TEST_F(ResponseActions, Version1LinesReadTheirColumns)
{
    script.SetRequest(Version1Request, 1);
    auto *lines = Add<TRequestLinesAction>(script, "Lines");
    Show(*lines, "Row", "%Lines.Qty%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    // Lines without an id are walked too; the count in the trace comes from their position,
    // starting at 1.
    EXPECT_EQ(Trace(), (QStringList{"Lines: iteration for line 1", "Row: 5", "Lines: iteration for line 2",
                                    "Row: 7"}));
}

TEST_F(ResponseActions, OtherCommandsThanSaveRunNoChildAndSaySoEvenWithoutActionLogging)
{
    // Another command, no command at all, and "save" in lower case: the command must match Save
    // exactly, letter case included.
    for (const QString &request : {QString(R"({"cmd":"Search","Rows":[{"Qty":"1"}]})"),
                                   QString(R"({"Rows":[{"Qty":"1"}]})"), QString(R"({"cmd":"save"})")}) {
        SCOPED_TRACE(request.toStdString());
        ActionScript run;
        // The message must reach the trace although action logging is off, because otherwise
        // nothing would tell why the children did not run.
        run.script.SetLogActions(false);
        run.script.SetRequest(request, 2);
        auto *lines = run.Add<TRequestLinesAction>(run.script, "Lines");
        run.Log(*lines, "Child");
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esSuccess);
        EXPECT_EQ(run.Trace(), QStringList{"Lines: cannot use request lines if request is other than Save"});
    }
}

TEST_F(ResponseActions, WithoutChildrenTheFirstLineStaysCurrent)
{
    script.SetRequest(SaveRequest, 2);
    Add<TRequestLinesAction>(script, "Lines");
    // Later is a sibling that runs after Lines. It can read a value only because Lines, having no
    // children to repeat, still makes its first line current.
    Show(script, "Later", "%Lines.Qty%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Lines: no iteration just execute", "Later: 5"}));
}

TEST_F(ResponseActions, ABreakOnTheSecondLineEndsTheWalk)
{
    script.SetRequest(SaveRequest, 2);
    auto *lines = Add<TRequestLinesAction>(script, "Lines");
    Show(*lines, "Row", "%Lines.id%");
    // Second comes after Row, so line b is still shown before the break. The condition is false
    // for a and true for b; row c is never reached, and the run still counts as a success.
    auto *second = Add<TIfAction>(*lines, "Second");
    second->Expression = "Lines.id = 'b'";
    Add<TRunTestBreak>(*second, "Brk");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Lines: iteration for line 1", "Row: a", "Second: false",
                                    "Lines: iteration for line 2", "Row: b", "Second: true"}));
}

TEST_F(ResponseActions, ValueNamesCountLetterCase)
{
    struct Case
    {
        QString request;
        int apiVer;
        QString error;
    };
    // The two request versions look values up in different ways and word the error differently, so
    // each has its own expected text.
    const QList<Case> cases{
        {SaveRequest, 2, "qty does not exist in request."},
        {Version1Request, 1, "Action Lines does not know anything about the qty."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.error.toStdString());
        ActionScript run;
        run.script.SetRequest(test.request, test.apiVer);
        auto *lines = run.Add<TRequestLinesAction>(run.script, "Lines");
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess);
        // Both requests have 5 in their first line, which is the current one after a run without
        // children.
        EXPECT_EQ(lines->GetValue("Qty", false).toText(), "5");
        try {
            lines->GetValue("qty", false);
            ADD_FAILURE() << "no error";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), test.error);
        }
    }
}

TEST_F(ResponseActions, NoRequestOrNoLineYetAreErrors)
{
    auto *lines = Add<TRequestLinesAction>(script, "Lines");
    try {
        // Asking before any run fails on the missing line. The run further down fails earlier, on
        // the missing request, and ends the script with an exception status.
        lines->GetValue("Qty", false);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Line in request action Lines is nil");
    }
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(Failure(), "Lines: No request on the project");
}

// The line kept from one run must not leak into the next. Each case first runs a good request,
// then one that yields no line, and expects the old 5 to be gone.
TEST_F(ResponseActions, ASecondRunWithoutLinesHasNoCurrentLine)
{
    const struct
    {
        const char *name;
        QString request;
        int apiVer;
    } secondRequests[] = {
        {"version 2 without rows", R"({"cmd":"Save","Rows":[]})", 2},
        {"version 2 other than Save", R"({"cmd":"Search","Rows":[{"Qty":"1"}]})", 2},
        {"version 1 without lines", R"({"Type":"Save","Lines":[]})", 1},
    };
    for (const auto &second : secondRequests) {
        SCOPED_TRACE(second.name);
        ActionScript run;
        auto *lines = run.Add<TRequestLinesAction>(run.script, "Lines");
        Show(run, "Later", "%Lines.Qty%");
        // The first request has the same version as the second, so that nothing but the lines
        // changes between the runs.
        run.script.SetRequest(second.apiVer == 2 ? SaveRequest : Version1Request, second.apiVer);
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess);
        EXPECT_TRUE(run.Trace().contains("Later: 5"));

        // A run frees its request, so the second run needs one of its own.
        run.script.SetRequest(second.request, second.apiVer);
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        // The only error comes from Later, which asks for a value. Lines itself accepts a request
        // that gives it no line.
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"Later: Unable to get value from the action Lines."});
        try {
            lines->GetValue("Qty", false);
            ADD_FAILURE() << "the first run's line is still current";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), "Line in request action Lines is nil");
        }
    }
}

TEST_F(ResponseActions, AddToResponseAddsOneTextRowPerRun)
{
    script.SetRequest(R"({"cmd":"Get"})", 2);
    auto *source = Add<TRunTestValue>(script, "Src");
    source->Value = 42;
    auto *add = Add<TAddToResponseAction>(script, "Add");
    // The id is expected back as "7": leading zeros do not survive.
    add->RowId = "007";
    // The right side is a template, so the number 42 becomes part of the text "Item 42". "Note="
    // still makes a field, with an empty text, and the slash and quotes in Path must come out
    // escaped in the JSON.
    add->SetVarsToFields({"Name=Item %Src.Value%", "Note=", "Path=a/b \"c\""});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), QStringList{"Add: line added to the response"});
    // Every value of such a row is text, so every type is TEXT.
    EXPECT_EQ(script.MobileApp().ResponseText(),
              R"({"Rows":[{"id":"7","Name":"Item 42","Note":"","Path":"a\/b \"c\""}],)"
              R"("DataTypes":{"Name":"TEXT","Note":"TEXT","Path":"TEXT"}})");
}

TEST_F(ResponseActions, AFieldLineIsSplitAtItsFirstEqualsSign)
{
    script.SetRequest(R"({"cmd":"Get"})", 2);
    auto *source = Add<TRunTestValue>(script, "Src");
    source->Value = 7;
    auto *add = Add<TAddToResponseAction>(script, "Add");
    add->RowId = "1";
    // Old must not show up in the response, which proves that the second call does not append.
    add->SetVarsToFields({"Old=gone"});
    // Setting the lines again replaces them; the setting reads back as set.
    const QStringList lines{"Sum=a=%Src.Value%", "Flag", "=%Src.Value%"};
    add->SetVarsToFields(lines);
    EXPECT_EQ(add->VarsToFields(), lines);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(script.MobileApp().ResponseText(),
              R"({"Rows":[{"id":"1","Sum":"a=7","Flag":"","":"7"}],)"
              R"("DataTypes":{"Sum":"TEXT","Flag":"TEXT","":"TEXT"}})");
}

TEST_F(ResponseActions, ClearThenTwoAddsLeavesTwoRows)
{
    script.SetRequest(R"({"Type":"Get"})", 1);
    // This row is there before the run, so Clear has something to remove.
    script.MobileApp().AddResponseLine("5", {{"Old", Variant("row")}});
    Add<TClearResponseAction>(script, "Clear");
    // No RowId is set, so the rows get running numbers. These start at 1 after the clear, whatever
    // id the removed row had.
    for (const char *name : {"First", "Second"}) {
        auto *add = Add<TAddToResponseAction>(script, name);
        add->SetVarsToFields({QStringLiteral("Name=%1").arg(QLatin1String(name))});
    }
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Clear: clear response", "First: line added to the response",
                                    "Second: line added to the response"}));
    // In version 1 the row number is a column of its own, placed first. A field's name fills both
    // DbPublicName and CDSInternalName, while DbInternalName stays empty.
    EXPECT_EQ(script.MobileApp().ResponseText(),
              R"({"Lines":[{"columns":[{"DbInternalName":"Unique_Id","DbPublicName":"Rownumber",)"
              R"("CDSInternalName":"ItemNom","DataValue":"1"},{"DbInternalName":"","DbPublicName":"Name",)"
              R"("CDSInternalName":"Name","DataValue":"First"}]},{"columns":[{"DbInternalName":"Unique_Id",)"
              R"("DbPublicName":"Rownumber","CDSInternalName":"ItemNom","DataValue":"2"},{"DbInternalName":"",)"
              R"("DbPublicName":"Name","CDSInternalName":"Name","DataValue":"Second"}]}]})");
}

TEST_F(ResponseActions, ACustomResponseReplacesTheWholeResponse)
{
    script.SetRequest(R"({"cmd":"Get"})", 2);
    auto *source = Add<TRunTestValue>(script, "Src");
    source->Value = 3;
    auto *row = Add<TAddToResponseAction>(script, "Row");
    row->SetVarsToFields({"Name=x"});
    auto *custom = Add<TAddToResponseAction>(script, "Custom");
    // With this flag set the action sends Response and leaves its field lines unused, so Ignored
    // must not appear.
    custom->CustomResponse = true;
    custom->Response = R"({"count":%Src.Value%,"ok":true})";
    custom->SetVarsToFields({"Ignored=1"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Failure().toStdString();
    EXPECT_EQ(Trace(), (QStringList{"Row: line added to the response", "Custom: custom response set"}));
    EXPECT_TRUE(script.MobileApp().CustomResponse());
    // The text goes out with only its placeholder filled in: 3 stands without quotes, no Rows or
    // DataTypes are wrapped around it, and the row added before is gone.
    EXPECT_EQ(script.MobileApp().ResponseText(), R"({"count":3,"ok":true})");
}
