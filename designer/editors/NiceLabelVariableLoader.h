#pragma once

#include <QString>

#include <functional>

// Reads the variables of a label file through a new NiceLabel engine of
// the given version. EngineStarted runs once the engine exists (a missing
// engine raises before it); then every variable of the label's collection, positions
// counted from 1, whose property 6 is 1 is handed to AddVariable by name,
// in collection order. The engine is quit and released whether the reading
// succeeds or fails; a failure raises afterwards with its message, the
// variables handed over so far staying handed over.
void LoadNiceLabelVariables(const QString &Version, const QString &FileName,
                            const std::function<void()> &EngineStarted,
                            const std::function<void(const QString &Name)> &AddVariable);
