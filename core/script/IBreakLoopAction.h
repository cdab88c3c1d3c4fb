#pragma once

// Asks the enclosing loop to end after the child now running. The iterator
// base and every looping action implement it.
class IBreakLoopAction
{
public:
    virtual ~IBreakLoopAction() = default;
    virtual void BreakLoop() = 0;
};
