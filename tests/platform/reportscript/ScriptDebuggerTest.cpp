/*
 * Drives the engine's debugger without a user interface and checks that engines can run side by
 * side on threads. A Session compiles a fixed program, notes every reported stop as text and
 * answers each pause from the idle hook with one fixed command. The tests set breakpoints, run the
 * program to its end or abort, and compare the list of stops: "b7" is a breakpoint on row 7, "l8"
 * a stop on row 8 without one. Rows count from 1.
 */
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ScriptLibrary.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A becomes 1 on row 7, 3 through AddTwo on row 8 and 13 on row 9. The expected stops depend on
// these row numbers, so a line added here shifts them all.
const char *const program = "var A: Integer;\n"   // 1
                            "procedure AddTwo;\n"  // 2
                            "begin\n"              // 3
                            "  A := A + 2;\n"      // 4
                            "end;\n"               // 5
                            "begin\n"              // 6
                            "  A := 1;\n"          // 7
                            "  AddTwo;\n"          // 8
                            "  A := A + 10;\n"     // 9
                            "end.";                // 10

// Records where the engine stops; the idle hook gives the next command.
struct Session
{
    enum Command { StepOver, TraceInto, Resume, Stop };

    // The hooks capture this, so a Session must stay where it was built; copying or moving it
    // would leave them pointing at the old object.
    explicit Session(Command command)
        : command(command)
    {
        engine.compile(program);
        engine.setBreakpointHook([this](int row) { stops << QStringLiteral("b%1").arg(row); });
        engine.setLineInfoHook([this](int row) { stops << QStringLiteral("l%1").arg(row); });
        engine.setIdleHook([this] {
            ASSERT_EQ(engine.state(), ScriptEngine::State::Paused);
            // Row -1 never matches, so nothing is evaluated unless a test sets evaluateAt. The
            // lower-case "a" also checks that names ignore case.
            if (evaluateAt == engine.currentRow())
                evaluated << engine.evaluate("a") << engine.evaluate("Nope");
            // The constructor's parameter hides the member of the same name and is gone once the
            // constructor returns, so the hook has to read the member through this.
            switch (this->command) {
            case StepOver: engine.stepOver(); break;
            case TraceInto: engine.traceInto(); break;
            case Resume: engine.resume(); break;
            case Stop: engine.stop(); break;
            }
        });
    }

    ScriptEngine engine;
    Command command;
    QStringList stops;
    int evaluateAt = -1;
    QStringList evaluated;
};

TEST(ScriptDebugger, StepOverStaysInTheRoutine)
{
    Session session(Session::StepOver);
    session.engine.setBreakpoint(7, true);
    session.engine.run();
    // Row 4 is missing because AddTwo runs as one step from row 8. No stop is reported for the
    // closing "end." either.
    EXPECT_EQ(session.stops, QStringList({"b7", "l8", "l9"}));
    EXPECT_EQ(session.engine.globalValue("A").scalar.toInt(), 13);
}

TEST(ScriptDebugger, TraceIntoEntersCalledRoutines)
{
    Session session(Session::TraceInto);
    session.engine.setBreakpoint(7, true);
    session.engine.run();
    // Stepping into the call on row 8 adds row 4, the body of AddTwo, before row 9.
    EXPECT_EQ(session.stops, QStringList({"b7", "l8", "l4", "l9"}));
}

TEST(ScriptDebugger, ResumeRunsToTheNextBreakpoint)
{
    Session session(Session::Resume);
    session.engine.setBreakpoint(7, true);
    session.engine.setBreakpoint(4, true);
    session.engine.run();
    // After the stop on row 7 the program runs freely until AddTwo reaches row 4; rows 8 and 9
    // have no breakpoint and are not reported.
    EXPECT_EQ(session.stops, QStringList({"b7", "b4"}));
    EXPECT_EQ(session.engine.state(), ScriptEngine::State::NotRunning);
}

TEST(ScriptDebugger, StopAbortsSilently)
{
    Session session(Session::Stop);
    session.engine.setBreakpoint(8, true);
    EXPECT_THROW(session.engine.run(), EAbort);
    // A breakpoint stops before its row is carried out: row 7 has set A to 1, but AddTwo on row 8
    // has not run.
    EXPECT_EQ(session.engine.globalValue("A").scalar.toInt(), 1);
}

TEST(ScriptDebugger, EvaluateShowsVariablesWhilePaused)
{
    Session session(Session::StepOver);
    session.engine.setBreakpoint(9, true);
    session.evaluateAt = 9;
    session.engine.run();
    // On row 9 the addition of 10 is still to come, so A is 1 + 2 = 3. An unknown name gives a
    // text and does not throw.
    EXPECT_EQ(session.evaluated, QStringList({"3", "Unknown Identifier"}));
    EXPECT_EQ(session.engine.evaluate("A"), QStringLiteral("Unknown Identifier")); // not running
}

TEST(ScriptDebugger, CommandsOutsideAPauseDoNothing)
{
    ScriptEngine engine;
    engine.compile(program);
    // These commands come before run and must leave nothing behind: a remembered step would cause
    // stops, a remembered stop would abort the run.
    engine.stepOver();
    engine.traceInto();
    engine.stop();
    int stops = 0;
    engine.setLineInfoHook([&](int) { ++stops; });
    engine.run(); // neither stepping nor stopped
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(engine.globalValue("A").scalar.toInt(), 13);
}

TEST(ScriptDebugger, PauseStopsAtTheNextStatement)
{
    ScriptEngine engine;
    ScriptLibrary library;
    // The script pauses its own engine through a host function, which gives a pause request at a
    // known point while statements are being carried out.
    library.declareFunction("procedure PauseMe", [&](QObject *, ScriptArgs) {
        engine.pause();
        return ScriptValue();
    });
    engine.addLibrary(&library);
    engine.compile("var I: Integer; begin\n  I := 1;\n  PauseMe;\n  I := 2;\n  I := 3;\nend.");
    QList<int> rows;
    engine.setLineInfoHook([&](int row) { rows << row; });
    engine.setIdleHook([&] {
        EXPECT_EQ(engine.evaluate("I"), QStringLiteral("1"));
        engine.resume();
    });
    engine.pause(); // not running: ignored
    engine.run();
    EXPECT_EQ(rows, QList<int>({4}));
    EXPECT_EQ(engine.globalValue("I").scalar.toInt(), 3);
}

// The same program on several threads at once gives what one engine gives.
TEST(ScriptThreads, EnginesOnThreadsMatchOneEngine)
{
    const QString source = "var R: String; I: Integer; S: set of Byte;\n"
                           "function Fib(N: Integer): Integer; begin if N < 2 then Result := N "
                           "else Result := Fib(N - 1) + Fib(N - 2); end;\n"
                           "begin for I := 1 to 200 do if I mod 7 = 0 then S := S + [I];\n"
                           "  for I := 0 to 255 do if I in S then R := R + Format('%d,', [I]);\n"
                           "  R := R + IntToStr(Fib(16)); end.";
    // Each call builds its own engine, and the threads share nothing but the source text, which
    // they only read.
    const auto runOnce = [&] {
        ScriptEngine engine;
        engine.compile(source);
        engine.run();
        return engine.globalValue("R").scalar.toText();
    };
    const QString expected = runOnce();
    // Fib(16) is 987, and the comma before it closes the list of multiples of 7. This makes sure
    // the reference result is right before others are compared with it.
    ASSERT_TRUE(expected.endsWith(",987"));
    constexpr int count = 6;
    QString results[count];
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while threads are starting. Each
    // thread writes its own slot, and the slots are read only after every join.
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] { results[i] = runOnce(); });
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &result : results)
        EXPECT_EQ(result, expected);
}

} // namespace
