#pragma once

#include "core/script/IBreakLoopAction.h"
#include "core/script/TJuxScriptActionContainer.h"

#include <atomic>

// The base of the loops: runs its children once per pass and ends the pass
// early when a child breaks the loop or the script's exit flag is up.
class TJuxScriptActionIterator : public TJuxScriptActionContainer, public IBreakLoopAction
{
    Q_OBJECT

public:
    explicit TJuxScriptActionIterator(QObject *owner = nullptr);

    void PrepareForRun() override;
    void BreakLoop() override;

protected:
    // One pass over the children: false when it ended early, true after the
    // last child.
    bool ExecuteIteration();
    bool BreakLoopRequested() const { return m_breakLoop; }
    void ClearBreakLoop() { m_breakLoop = false; }

private:
    std::atomic<bool> m_breakLoop{false};
};
