/*
 * Checks the values scripts read through names such as Request.Type, Script.Folder or System.Now.
 * A test gives the script its source, a JSON request with a protocol number, headers, a file name
 * or a design-time sample, and then looks variables up by name. The two protocols use different
 * JSON keys for the same variables, so each has its own sample request and its own expected table.
 * Request data lasts until the next SetRequest or the end of a run; outside design mode, a script
 * without a request gives empty values.
 */
#include "tests/support/DataFolderGuard.h"
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <gtest/gtest.h>

namespace {

const char *const Version1Request = R"({"Type":"select","CDS_database_id":"Items",)"
                                    R"("Search_Phrase":"blue","Search_ColumnID":3,)"
                                    R"("Search_ScriptString":"top 10","Save_UpdateRow":true,)"
                                    R"("Save_update_Row_string":"k-1","appid":"app7"})";
// Both cmd and type are present with different values: Request.Type comes from cmd, while type
// decides whether Request.Update is 1.
const char *const Version2Request = R"({"cmd":"get","table":"Items","search1":"red",)"
                                    R"("columnId":"name","script":"s","type":"update","appid":17})";

struct VariableCase
{
    const char *reference;
    Variant expected;
};

// The type is compared as well as the text, because the number 3 and the string "3" have the same
// text.
void expectValues(TJuxtornScript &script, std::initializer_list<VariableCase> cases)
{
    for (const VariableCase &test : cases) {
        SCOPED_TRACE(test.reference);
        const Variant value = script.GetVariableValue(test.reference, nfaException, false);
        EXPECT_EQ(value.type(), test.expected.type()) << value.typeName().toStdString();
        EXPECT_EQ(value.toText().toStdString(), test.expected.toText().toStdString());
    }
}

} // namespace

TEST(SystemVariables, RequestFieldsOfTheOlderProtocol)
{
    TJuxtornScript script;
    script.SetRequest(Version1Request, 1);
    // The headers reuse the names appid and cmd with other values, which must not replace the
    // fields of the request: Request.AppId stays app7.
    script.SetHeaders({"appid: 17", "cmd: get"});
    expectValues(script, {
                             {"Request.Type", QStringLiteral("select")},
                             {"request.searchphrase", QStringLiteral("blue")},
                             {"SYSTEM.SearchPhrase", QStringLiteral("blue")},
                             {"Script.SearchPhrase", QStringLiteral("blue")},
                             {"Request.SearchColumn", 3LL},
                             {"Request.SearchScript", QStringLiteral("top 10")},
                             {"Request.UpdateKey", QStringLiteral("k-1")},
                             {"Request.Update", 1},
                             {"Request.AppId", QStringLiteral("app7")},
                             {"System.AppId", QStringLiteral("app7")},
                             {"Request.Headers", QStringLiteral("appid=17;cmd=get")},
                             {"Request.Json", QString::fromLatin1(Version1Request)},
                         });
    // The second request replaces the first as a whole: Request.Type is empty again and not the
    // earlier select.
    script.SetRequest(R"({"Save_UpdateRow":false})", 1);
    expectValues(script, {{"Request.Update", 0}, {"Request.Type", QString()}});
}

TEST(SystemVariables, RequestFieldsOfTheNewerProtocol)
{
    TJuxtornScript script;
    script.SetRequest(Version2Request, 2);
    expectValues(script, {
                             {"Request.Type", QStringLiteral("get")},
                             {"Request.SearchPhrase", QStringLiteral("red")},
                             {"Request.SearchColumn", QStringLiteral("name")},
                             {"Request.SearchScript", QStringLiteral("s")},
                             {"Request.UpdateKey", QString()}, // the newer protocol has none
                             {"Request.Update", 1},
                             {"Request.AppId", 17LL},
                         });
    // Save_UpdateRow belongs to the older protocol and has no effect here; the type insert is not
    // an update, so the result is 0.
    script.SetRequest(R"({"type":"insert","Save_UpdateRow":true})", 2);
    expectValues(script, {{"Request.Update", 0}});
}

TEST(SystemVariables, WithoutARequestTheRequestVariablesAreEmpty)
{
    TJuxtornScript script;
    expectValues(script, {{"Request.Json", QString()},
                          {"Request.Type", QString()},
                          {"Request.AppId", QString()},
                          {"Request.Headers", QString()},
                          {"Request.UpdateKey", QString()},
                          {"Request.Update", 0}});
    // A text that does not parse leaves no request.
    script.SetRequest("{not json", 2);
    expectValues(script, {{"Request.Json", QString()}, {"Request.SearchPhrase", QString()}});
}

TEST(SystemVariables, TheRequestIsGoneAfterARun)
{
    RegisterScriptTestActions();
    TJuxtornScript script;
    // The action's text is read straight after Run, so the run has to be over when Run returns.
    script.SetWaitForExecute(true);
    auto *seen = AddAction<TRunTestValue>(script, script, "Seen");
    seen->Template = "%Request.SearchPhrase%";
    script.SetRequest(Version2Request, 2);
    script.PrepareForRun();
    script.Run();
    EXPECT_EQ(seen->Text, "red");
    // The brackets make an empty expansion visible; during the run the same variable gave red.
    EXPECT_EQ(script.GetVarText("[%Request.SearchPhrase%]", nfaException), "[]");
}

TEST(SystemVariables, ScriptAndSystemValues)
{
    DataFolderGuard data;
    TJuxtornScript script;
    script.FileName = "/srv/scripts/orders.jux";
    script.SetMockup(true);
    expectValues(script, {
                             {"Script.Folder", QStringLiteral("/srv/scripts/")},
                             {"System.folder", QStringLiteral("/srv/scripts/")},
                             {"Script.Mockup", true},
                             {"System.ClientsFolder", data.path() + "Clients/"},
                             {"System.Null", Variant::null()},
                             {"System.Empty", QString()},
                         });
    // Without a file name the folder is an empty text, not a lone slash.
    script.FileName.clear();
    expectValues(script, {{"Script.Folder", QString()}});

    // The time is read before and after the lookup, so the value is bounded on both sides without
    // a fixed tolerance.
    const double before = DateTimeCodec::now();
    const Variant now = script.GetVariableValue("System.Now", nfaException, false);
    const double after = DateTimeCodec::now();
    ASSERT_TRUE(now.isDateTime());
    EXPECT_GE(now.toDateTime(), before);
    EXPECT_LE(now.toDateTime(), after);
}

TEST(SystemVariables, AnUnknownNameRaisesWithThePrefixAsWritten)
{
    TJuxtornScript script;
    // The last entry has no point: the whole text counts as prefix and the name is empty, so the
    // message ends in "System.".
    for (const QString reference : {"System.Nothing", "SCRIPT.Nothing", "request.Nothing", "System"}) {
        SCOPED_TRACE(reference.toStdString());
        // nfaIgnore does not silence the error for these prefixes; both settings must raise it.
        for (TNotFoundAction nfa : {nfaException, nfaIgnore}) {
            try {
                script.GetVariableValue(reference, nfa, false);
                // ADD_FAILURE records the failure and lets the loops go on to the remaining cases.
                ADD_FAILURE() << "no exception";
            } catch (const Exception &error) {
                const qsizetype point = reference.indexOf(u'.');
                const QString prefix = point < 0 ? reference : reference.left(point);
                const QString name = point < 0 ? QString() : reference.mid(point + 1);
                EXPECT_EQ(error.message(), "Cannot find variable " + prefix + "." + name);
            }
        }
    }
}

TEST(SystemVariables, TheDesignerReadsTheSampleRequestWhenNoneIsGiven)
{
    TJuxtornScript script;
    script.DesignTimeRequest()->SearchPhrase = "sample";
    EXPECT_EQ(script.GetVarText("%Request.SearchPhrase%", nfaException), "");
    SetDesignMode(true);
    // The phrase is kept in a variable so that design mode is off again before the comparison.
    const QString phrase = script.GetVarText("%Request.SearchPhrase%", nfaException);
    SetDesignMode(false);
    EXPECT_EQ(phrase, "sample");
}
