/*
 * Checks that a script library can be declared first and given its implementations later. A script
 * is compiled against the bare declarations; the engine holds a pointer to the library, so
 * functions bound after compiling are found when the script runs. The library, the counter object
 * and the engine therefore have to stay alive together for the length of a test. Running without
 * the bindings must raise an error, and so must binding a name that was never declared.
 */
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ScriptLibrary.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// A host object that scripts know under another class name.
class HostCounter : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("ScriptClass", "TCounter")

public:
    int count = 0;
};

// Declared first, bound afterwards, as a host declares to the compiler and
// binds at run time.
ScriptLibrary DeclaredCounterLibrary()
{
    ScriptLibrary library;
    library.declareClass("TObject", "TCounter");
    library.declareProperty("TCounter", "Count", "Integer", false);
    library.declareMethod("TCounter", "procedure Step(By: Integer)");
    // The empty last argument leaves the function without an implementation, but its signature is
    // enough to compile calls.
    library.declareFunction("function Twice(X: Integer): Integer", {});
    return library;
}

void BindCounterLibrary(ScriptLibrary &library)
{
    // The names differ in case from the declarations on purpose: binding must find them all the
    // same.
    library.bindProperty(
        "TCOUNTER", "count",
        [](QObject *self, ScriptArgs) { return ScriptValue(Variant(static_cast<HostCounter *>(self)->count)); },
        [](QObject *self, ScriptArgs, const ScriptValue &value) {
            static_cast<HostCounter *>(self)->count = value.scalar.toInt();
        });
    library.bindMethod("TCounter", "STEP", [](QObject *self, ScriptArgs a) {
        // Arguments arrive as pointers to values in declaration order, so a[0] is By.
        static_cast<HostCounter *>(self)->count += a[0]->scalar.toInt();
        return ScriptValue();
    });
    library.bindFunction("twice", [](QObject *, ScriptArgs a) { return ScriptValue(Variant(a[0]->scalar.toInt64() * 2)); });
}

} // namespace

TEST(ScriptBinding, MembersBoundAfterCompilingRunOnAHostClassKnownByItsScriptName)
{
    ScriptLibrary library = DeclaredCounterLibrary();
    HostCounter counter;
    ScriptEngine engine;
    engine.addLibrary(&library);
    engine.setGlobal("Counter1", &counter);
    engine.compile("var R: String; C: TCounter;\n"
                   "begin C := Counter1; C.Count := 3; C.Step(Twice(2));\n"
                   "R := Counter1.ClassName + IntToStr(C.Count);\n"
                   "if Counter1 is TCounter then R := R + '-is'; end.");
    // Binding comes after compile and before run; the compiled program must pick these functions
    // up without being compiled again.
    BindCounterLibrary(library);
    engine.run();
    // Count is set to 3 and Step adds Twice(2) = 4, which makes 7. ClassName and the is test both
    // use the script name TCounter instead of the C++ class name.
    EXPECT_EQ(engine.globalValue("R").debugText(), "'TCounter7-is'");
    EXPECT_EQ(counter.count, 7);
    EXPECT_EQ(engine.globalValue("C").debugText(), "TCounter"); // as the debugger shows it
}

TEST(ScriptBinding, DeclaredButUnboundMembersRaiseAndUndeclaredNamesCannotBeBound)
{
    ScriptLibrary library = DeclaredCounterLibrary();
    HostCounter counter;
    ScriptEngine engine;
    engine.addLibrary(&library);
    engine.setGlobal("Counter1", &counter);
    // Compiling succeeds because Step is declared; the missing implementation shows up only when
    // the call runs.
    engine.compile("begin Counter1.Step(1); end.");
    try {
        engine.run();
        ADD_FAILURE() << "ran unbound";
    } catch (const EScriptRuntimeError &error) {
        EXPECT_EQ(error.message(), "'Step' is declared but not bound");
    }
    // Each of the three calls names something the library lacks: a method, a class and a function.
    // Binding never adds a declaration.
    EXPECT_THROW(library.bindMethod("TCounter", "Jump", {}), EScriptError);
    EXPECT_THROW(library.bindProperty("TNoClass", "Count", {}), EScriptError);
    EXPECT_THROW(library.bindFunction("Thrice", {}), EScriptError);
}

#include "ScriptBindingTest.moc"
