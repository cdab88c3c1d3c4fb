/*
 * Builds the object action's JSON document from a template, a file or a variable text, and checks
 * the source it settles on, the resulting text, the log and the errors. Execute, called directly
 * or through RunScript, parses the source and replaces the document, whose text GetValue then
 * gives as JSON. GetJson gives the source text without building anything. After a failed Execute
 * there is no document, and reading raises until a build succeeds.
 */
#include "JsonActionFixture.h"

#include "actions/ActionTexts.h"
#include "actions/TJsonReadAction.h"
#include "core/files/StoredPath.h"
#include "core/support/CoreTexts.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class JsonObjectActions : public JsonActions
{
protected:
    // A folder named inside the name must exist already, since QFile does not create it. An
    // existing file is overwritten, which lets a test reuse one path for several contents.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A value action "V" whose Text is "x".
    void AddTextValue()
    {
        Add<TRunTestValue>(script, "V")->Text = "x";
    }

    QTemporaryDir dir;
    SharedSettingsGuard settings;
};

} // namespace

TEST_F(JsonObjectActions, BuildsItsDocumentFromEachSourceAndKeepsTheResolvedSource)
{
    AddTextValue();
    const QString file = write("a.json", R"({"from":"file"})");
    // The document gets x in place of the template, while the log message quotes this text as it
    // stands.
    const QString variable = R"({"from":"%V.Text%"})";
    struct Case
    {
        const char *name;
        TJsonObjectAction::TJsonObjectSource source;
        QStringList lines;
        QString fileName;
        QString variable;
        // What Source holds after the run: josAuto is replaced by the source that was picked.
        TJsonObjectAction::TJsonObjectSource resolved;
        QString json;
        QString message;
    };
    // Auto takes the file before the variable, and falls back to the template when both are empty.
    // A template with no lines or only blank ones gives the empty object {} instead of a parse
    // error.
    const Case cases[] = {
        {"auto with a file and a variable", TJsonObjectAction::josAuto, {}, file, variable,
         TJsonObjectAction::josFile, R"({"from":"file"})", "load from " + file},
        {"auto with a variable", TJsonObjectAction::josAuto, {}, {}, variable, TJsonObjectAction::josVariable,
         R"({"from":"x"})", "load from " + variable},
        {"auto with nothing", TJsonObjectAction::josAuto, {}, {}, {}, TJsonObjectAction::josDoc, "{}", "empty JSON"},
        // The template is taken literally, never expanded.
        {"template", TJsonObjectAction::josDoc, {"{\"from\":", "\"%V.Text%\"}"}, file, variable,
         TJsonObjectAction::josDoc, R"({"from":"%V.Text%"})", "load from template"},
        {"template of blank lines", TJsonObjectAction::josDoc, {"", "  "}, {}, {}, TJsonObjectAction::josDoc, "{}",
         "empty JSON"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto *object = Add<TJsonObjectAction>(script, "J");
        object->Source = test.source;
        object->Template = test.lines;
        object->FileName = test.fileName;
        object->Variable = test.variable;
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << Errors();
        EXPECT_EQ(object->Source, test.resolved);
        EXPECT_EQ(object->GetValue("JSON", false).toText(), test.json);
        EXPECT_EQ(log.Texts(mtActionExecuted).last(), "J: " + test.message);
        // Each case needs a new action, because a run overwrites Source and leaves a document
        // behind.
        delete object;
    }
}

TEST_F(JsonObjectActions, ReadsFilesByTheirEncodingUnderTheirStoredNames)
{
    // Maps drive C to the temporary folder, so the stored name C:\in\x.json opens in/x.json there
    // on any platform.
    SetProgramStoredPathDrives({{u'C', dir.path()}});
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The same text in four encodings. A lone F6 byte before "l" is not valid UTF-8, so that file
    // has to be read by the legacy code page. The UTF-16 text has 15 code units of 2 bytes, 30
    // bytes after its mark; they are copied from memory, so they fit the FF FE mark on a
    // little-endian machine.
    const Case cases[] = {
        {"UTF-8", "{\"city\":\"K\xC3\xB6ln\"}"},
        {"legacy code page", "{\"city\":\"K\xF6ln\"}"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF{\"city\":\"K\xC3\xB6ln\"}"},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(
                                                                  u"{\"city\":\"K\u00F6ln\"}"),
                                                              2 * 15)},
    };
    auto *object = Add<TJsonObjectAction>(script, "J");
    object->FileName = "C:\\in\\%V.Text%.json";
    // V stands after J in the script, yet its Text can be read while J resolves the file name.
    AddTextValue();
    auto *read = Linked<TJsonReadAction>(script, "R", object);
    Item(read->Values(), "/city");
    ASSERT_TRUE(QDir(dir.path()).mkpath("in"));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = write("in/x.json", test.bytes);
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << Errors();
        EXPECT_EQ(read->GetValue("city", false), Variant(QStringLiteral("K\u00F6ln")));
        EXPECT_EQ(log.Texts(mtActionExecuted).last(), "J: load from " + path);
    }
}

TEST_F(JsonObjectActions, AFailedBuildLeavesNoDocument)
{
    AddTextValue();
    auto *object = Add<TJsonObjectAction>(script, "J");
    EXPECT_EQ(ErrorOf([&] { object->GetValue("JSON", false); }), "Action J has no JSON document");
    struct Case
    {
        const char *name;
        QString fileName;
        QString variable;
        QString error;
    };
    const QString missing = dir.filePath("missing.json");
    // The text [1,2] is valid JSON, but the top level has to be an object, so it fails like broken
    // text.
    const Case cases[] = {
        {"no JSON text", {}, "{\"a\":", CoreTexts::CannotParseJson},
        {"no object", {}, "[1,2]", CoreTexts::CannotParseJson},
        {"a missing file", missing, {}, "Cannot open file " + missing + ": "},
        {"an unknown name", {}, "%Nobody.Text%", CoreTexts::ActionNotFound.arg("Nobody")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A good build comes first in each case, so that the null document after the failure shows
        // the old one was dropped and not merely never made.
        object->Source = TJsonObjectAction::josVariable;
        object->Variable = R"({"a":1})";
        object->Execute();
        ASSERT_NE(object->Document(), nullptr);
        object->Source = test.fileName.isEmpty() ? TJsonObjectAction::josVariable : TJsonObjectAction::josFile;
        object->FileName = test.fileName;
        object->Variable = test.variable;
        // Compared by its beginning, because the error for a file goes on with the reason after
        // the colon.
        EXPECT_TRUE(ErrorOf([&] { object->Execute(); }).startsWith(test.error));
        EXPECT_EQ(object->Document(), nullptr);
        EXPECT_EQ(ErrorOf([&] { object->GetValue("json", false); }), "Action J has no JSON document");
    }
}

TEST_F(JsonObjectActions, OffersItsTextAsJsonInAnyLetterCase)
{
    TJsonObjectAction *object = Object(R"({"a":"x/y","n":1.5,"list":[true,null]})");
    RunScript();
    // The text is written anew from the document and not copied from the source: the slash in x/y
    // comes out as \/.
    const QString text = R"({"a":"x\/y","n":1.5,"list":[true,null]})";
    EXPECT_EQ(object->GetValue("JSON", false), Variant(text));
    EXPECT_EQ(object->GetValue("json", false), Variant(text));
    EXPECT_EQ(ErrorOf([&] { object->GetValue("XML", false); }),
              "Action J does not know anything about the XML.");
    QStringList variables;
    object->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"J.JSON"});
    EXPECT_TRUE(object->HasVariables());
}

TEST_F(JsonObjectActions, GivesItsSourceTextWithoutBuildingTheDocument)
{
    AddTextValue();
    const QString file = write("a.json", "{\"city\":\"K\xF6ln\"}");
    struct Case
    {
        const char *name;
        TJsonObjectAction::TJsonObjectSource source;
        QString json;
    };
    // Template lines are joined with CR LF and left unexpanded, the file is decoded by its code
    // page, and the variable has its template replaced. With josAuto the text is empty, because
    // GetJson does not pick a source.
    const Case cases[] = {
        {"template", TJsonObjectAction::josDoc, "{\"a\":\r\n\"%V.Text%\"}"},
        {"file", TJsonObjectAction::josFile, "{\"city\":\"K\u00F6ln\"}"},
        {"variable", TJsonObjectAction::josVariable, R"({"a":"x"})"},
        {"not resolved yet", TJsonObjectAction::josAuto, ""},
    };
    auto *object = Add<TJsonObjectAction>(script, "J");
    object->Template = QStringList{"{\"a\":", "\"%V.Text%\"}"};
    object->FileName = file;
    object->Variable = R"({"a":"%V.Text%"})";
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        object->Source = test.source;
        EXPECT_EQ(object->GetJson(), test.json);
        EXPECT_EQ(object->Document(), nullptr);
    }
    // Source is still josAuto from the last case. Building for the designer resolves it, and the
    // file wins because FileName is set.
    object->PrepareDesignTimeValue();
    ASSERT_NE(object->Document(), nullptr);
    EXPECT_EQ(object->Source, TJsonObjectAction::josFile);
}
