#pragma once

#include "ScriptLibrary.h"

// The routines every script has: text (Copy, Pos, Length, Format, ...),
// numbers and conversions, dates on the core's formatting, ordinals
// (Ord, Chr, Inc, Dec, High, Low), arrays (SetLength) and Variants (Null,
// Unassigned, VarIsNull). Built once and only read, so engines on any
// thread share it.
class ScriptSystemLibrary
{
public:
    static const ScriptLibrary &instance();
};
