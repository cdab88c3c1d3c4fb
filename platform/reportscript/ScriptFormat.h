#pragma once

#include "ScriptValue.h"

#include <vector>

// The Format routine of scripts: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types d, u, x (integers), e, f, g, n, m (floats; n with
// thousands separators, m as money), s (any value's text), p (as d) and
// "%%" for a percent sign. Numbers use the regional separators. Raises
// EScriptError for a bad format or an argument of the wrong kind.
namespace ScriptFormat {
QString format(const QString &pattern, const std::vector<ScriptValue> &args);
}
