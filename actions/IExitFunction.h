#pragma once

// An action that the exit action can leave instead of the whole script: the
// function action.
class IExitFunction
{
public:
    virtual ~IExitFunction() = default;
    // Stops the function after its current top-level child.
    virtual void ExitFunction() = 0;
};
