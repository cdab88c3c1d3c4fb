#pragma once

#include <QString>

// Compiles any text and, when it compiles, runs it under a statement budget
// and small limits. True when it ends as the engine promises: compiled and
// ran, or ended with a compile error, a run-time error or the silent abort.
bool CheckScriptText(const QString &text);
