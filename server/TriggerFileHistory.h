#pragma once

#include <QString>

// The numbered copies of the trigger file that saves leave in the folder
// "history" beside it: "0001_Triggers.juxserver", "0002_...", numbered on
// from the copy written last (by its time, not by the highest number).
namespace TriggerFileHistory {

// The folder of the copies, with trailing delimiter.
QString folder(const QString &TriggerFileName);

// The name of the next copy; creates the folder when it is missing (a
// failure shows only when the copy is written).
QString nextCopyName(const QString &TriggerFileName);

} // namespace TriggerFileHistory
