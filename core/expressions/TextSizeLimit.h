#pragma once

#include <QString>

// The longest text, in UTF-16 code units (characters as LEN counts them),
// that an expression function builds to a size its arguments set, such as
// STRINGOFCHAR, PAD and REPLACE. A script must not be able to make the
// program allocate gigabytes with one call, so a longer result is refused
// before any memory is taken. Program-wide: set once at start, read by
// every run thread.
class TextSizeLimit
{
public:
    static constexpr qint64 Default = 100 * 1024 * 1024;

    static qint64 program();
    // A negative limit counts as 0.
    static void setProgram(qint64 characters);

    // Raises when a text of Size characters, built by the function named
    // Function, would be longer than the limit.
    static void check(qint64 size, const QString &function);
};
