/*
 * Makes single passes over a loop's children for the loop kinds built on it.
 */
#include "core/script/TJuxScriptActionIterator.h"

#include "core/script/TJuxtornScript.h"

TJuxScriptActionIterator::TJuxScriptActionIterator(QObject *owner)
    : TJuxScriptActionContainer(owner)
{
}

void TJuxScriptActionIterator::PrepareForRun()
{
    TJuxScriptActionContainer::PrepareForRun();
    // A break left from the last run would end the first pass after one child.
    m_breakLoop = false;
}

void TJuxScriptActionIterator::BreakLoop()
{
    m_breakLoop = true;
}

bool TJuxScriptActionIterator::ExecuteIteration()
{
    TJuxtornScript *project = GetProject();
    const int count = ActionsCount();
    for (int i = 0; i < count; ++i) {
        GetAction(i)->Run();
        // The flag stays up, so the loop can tell a break from a script exit by BreakLoopRequested
        // before clearing it.
        if (m_breakLoop)
            return false;
        if (project->ExitScript())
            return false;
    }
    return true;
}
