#pragma once

#include "core/values/Variant.h"

// By which an action hands its result to another action.
class IValueAction
{
public:
    static constexpr const char *Guid = "{76E01E85-2268-45D0-89AB-57E5EEE6CC9F}";

    virtual ~IValueAction() = default;
    virtual void SetValue(const Variant &Value) = 0;
};
