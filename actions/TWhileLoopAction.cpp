#include "actions/TWhileLoopAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TWhileLoopAction::Execute()
{
    FBreakLoop = false;
    LogExecuted(ActionTexts::LoopStart);
    int counter = 0;
    try {
        RunPasses(counter);
    } catch (...) {
        LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
        throw;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
}

void TWhileLoopAction::RunPasses(int &counter)
{
    TJuxtornScript *project = GetProject();
    for (;;) {
        // The expression is computed even when the loop is to end, so an
        // expression that fails fails the loop.
        const bool condition = EvaluateExpression().toBool();
        if (!condition || FBreakLoop || project->ExitScript())
            return;
        if (project->Cancel())
            throw EAbort();
        ++counter;
        TJuxContainerBase::Execute();
    }
}
