/*
 * Runs the text on a fresh engine limited to 4000 statements and 64 nested calls, so endless loops
 * and recursion end too; an exception of another kind gives false.
 */
#include "ScriptFuzzCheck.h"

#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"

bool CheckScriptText(const QString &text)
{
    ScriptEngine engine;
    engine.setStatementBudget(4000);
    engine.setMaxCallDepth(64);
    try {
        engine.compile(text);
        engine.run();
    } catch (const EScriptCompileError &) {
    } catch (const EScriptRuntimeError &) {
    } catch (const EAbort &) {
    } catch (...) {
        return false;
    }
    return true;
}
