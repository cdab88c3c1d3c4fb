/*
 * Runs JavaScript through the script action and through the engine alone, and checks the values,
 * log texts and errors that come out. Most tests add an action J with AddJs, run the script with
 * RunScript, then read the action's value and the log. The tests of value kinds and of the
 * engine's limits call Eval directly. The application object must exist before an engine is made,
 * so the suite creates it first.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/JavaScriptEngine.h"
#include "actions/TJavaScriptAction.h"
#include "core/support/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The engine needs the program's application object, as every program has.
void EnsureApplication()
{
    // QCoreApplication keeps references to argc and argv for its whole life, so these are static
    // and outlive the call.
    static int argc = 1;
    static char name[] = "actions_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication application(argc, argv);
}

class JavaScriptAction : public ActionRunTest
{
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    TJavaScriptAction *AddJs(const QStringList &code, const QStringList &includes = {})
    {
        auto *js = Add<TJavaScriptAction>(script, "J");
        js->Script = code;
        js->Include = includes;
        return js;
    }

    // The QFile closes when it goes out of scope, so the bytes are on disk before the caller runs
    // a script on the returned path.
    QString WriteFile(const QString &name, const QByteArray &text)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QStringList Errors() const { return log.Texts(mtActionError); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(JavaScriptAction, TheResultBecomesTheValueAndIsLogged)
{
    TJavaScriptAction *js = AddJs({"1+2"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    const Variant value = js->GetValue("value", false);
    EXPECT_TRUE(value.isInteger());
    EXPECT_EQ(value.toInt(), 3);
    EXPECT_EQ(log.Texts(mtActionExecuted), QStringList{"J: JavaScript returns 3"});
}

TEST_F(JavaScriptAction, ResultsBecomeValuesOfTheirKind)
{
    struct Case { QString code; Variant::Type type; QString text; };
    // A whole number stays Int32 up to 2147483647; one more no longer fits in 32 bits and becomes
    // a Double. Null and undefined both read as an empty text and differ only in type. Arrays,
    // objects and error objects that are not thrown become their JavaScript string.
    const Case cases[] = {
        {"-2147483648", Variant::Type::Int32, "-2147483648"},
        {"2147483647", Variant::Type::Int32, "2147483647"},
        {"2147483648", Variant::Type::Double, "2147483648"},
        {"1.5", Variant::Type::Double, "1.5"},
        {"null", Variant::Type::Null, ""},
        {"undefined", Variant::Type::Empty, ""},
        {"1 < 2", Variant::Type::Boolean, "True"},
        {"'caf\u00e9'", Variant::Type::Text, "caf\u00e9"},
        {"[1, 'a']", Variant::Type::Text, "1,a"},
        {"({a: 1})", Variant::Type::Text, "[object Object]"},
        {"new Error('not thrown')", Variant::Type::Text, "Error: not thrown"},
    };
    for (const Case &c : cases) {
        JavaScriptEngine engine({});
        const Variant value = engine.Eval(c.code);
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(value.typeName(), Variant::typeName(c.type));
        EXPECT_EQ(value.toText(), c.text);
    }
}

TEST_F(JavaScriptAction, TemplatesAreReplacedAndUnknownOnesKept)
{
    auto *value = Add<TRunTestValue>(script, "V");
    value->Value = Variant(20);
    // A disabled action still gives its value to a template, so the second code line ends in (20 +
    // 1).
    value->SetEnabled(false);
    TJavaScriptAction *js = AddJs({"var unknown = '%x% %Nobody.Value%';", "unknown + ' ' + (%V.Value% + 1)"});
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    EXPECT_EQ(js->GetValue("Value", false).toText(), "%x% %Nobody.Value% 21");
}

TEST_F(JavaScriptAction, IncludesRunFirstInTheirOrder)
{
    const QString library = WriteFile("library.js", "function twice(n) { return 2 * n; }\nvar who = 'library';");
    const QString later = WriteFile("later.js", "\xEF\xBB\xBFvar who = 'later \xC3\xA9';");
    struct Case { QStringList includes; QString value; };
    // Both files set who, so the include that runs last decides it. The function twice survives
    // either order, and twice(21) gives 42. The byte order mark in later.js must not reach the
    // engine as code.
    const Case cases[] = {
        {{library, later}, QStringLiteral("later \u00e9 42")},
        {{later, library}, QStringLiteral("library 42")},
    };
    for (const Case &c : cases) {
        ActionScript run;
        auto *js = run.Add<TJavaScriptAction>(run.script, "J");
        js->Include = c.includes;
        js->Script = {"who + ' ' + twice(21)"};
        run.RunScript();
        EXPECT_EQ(js->GetValue("Value", false).toText(), c.value);
    }
}

TEST_F(JavaScriptAction, AnErrorFailsWithTheEnginesTextAndKeepsTheValue)
{
    // This successful run sets the 42 that each failing run below has to leave in place.
    TJavaScriptAction *js = AddJs({"40 + 2"});
    RunScript();
    ASSERT_EQ(js->GetValue("Value", false).toInt(), 42);
    struct Case { QStringList code; QStringList includes; QString error; };
    const Case cases[] = {
        {{"nothing()"}, {}, "J: ReferenceError: nothing is not defined"},
        {{"throw 'plain text'"}, {}, "J: plain text"},
        {{"1 +"}, {}, "J: SyntaxError: "},
        {{"1"}, {m_folder.filePath("missing.js")}, "J: Cannot open file " + m_folder.filePath("missing.js")},
    };
    for (const Case &c : cases) {
        js->Script = c.code;
        js->Include = c.includes;
        // The log keeps the errors of earlier runs, so only the growth by one is checked.
        const qsizetype before = Errors().size();
        RunScript();
        SCOPED_TRACE(c.code.join(' ').toStdString());
        EXPECT_EQ(script.Status(), esException);
        ASSERT_EQ(Errors().size(), before + 1);
        EXPECT_TRUE(Errors().last().startsWith(c.error)) << Errors().last().toStdString();
        EXPECT_EQ(js->GetValue("Value", false).toInt(), 42);
    }
}

TEST_F(JavaScriptAction, TheEngineReachesNoFilesNorNetwork)
{
    JavaScriptEngine engine({});
    // In JavaScript, typeof gives "undefined" for an undeclared name instead of raising, so all
    // four can be tested at once.
    EXPECT_EQ(engine.Eval("[typeof XMLHttpRequest, typeof Qt, typeof require, typeof print].join()").toText(),
              "undefined,undefined,undefined,undefined");
    EXPECT_THROW(engine.Eval("import('/etc/hostname')"), Exception);
}

TEST_F(JavaScriptAction, ACancelInterruptsTheCode)
{
    TJavaScriptAction *js = AddJs({"while (true) {}"});
    // The code never ends by itself, so it runs on a second thread while this one cancels it.
    std::future<void> run = std::async(std::launch::async, [this] { RunScript(); });
    while (!js->Running())
        std::this_thread::sleep_for(10ms);
    script.SetCancel(true);
    // Joins the run before the status and the log are read; a cancel that did not work would block
    // here.
    run.get();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(Errors(), QStringList{"J: " + EAbort().message()});
}
