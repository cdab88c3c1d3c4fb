#pragma once

#include "core/support/Exception.h"

#include <QString>

#include <functional>

// The message of the exception the call raises; "<no error>" when it raises
// none.
inline QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}
