#pragma once

// By which an Else reads the condition of the action before it.
class IElsePredecessor
{
public:
    static constexpr const char *Guid = "{CE9C39BD-6A3D-467C-A184-DCABC65615D0}";

    virtual ~IElsePredecessor() = default;
    // The outcome of the action's latest execution; false until it executed.
    virtual bool Condition() const = 0;
};
