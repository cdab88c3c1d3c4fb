#pragma once

#include <QString>
#include <QStringList>

class TJuxScriptAction;
class TJuxtornScript;

// The texts the debugger shows of a run's values, apart from any widget.
namespace DebugValueText {

// The value of a variable as text: "Null" for an empty or null value.
// Raises when the name is unknown.
QString ValueText(TJuxtornScript &script, const QString &name);
// A watch's Value cell: while the script runs the value's text, or the
// message of the failure to get it; empty otherwise.
QString WatchCell(TJuxtornScript &script, const QString &name);
// The debug information of a paused action: "Variables:" and one line
// "name=value" per variable it names (values cut to 500 characters and
// "..."; a failing one shows its message), then the action's own lines.
QStringList DebugInfoLines(TJuxtornScript &script, TJuxScriptAction &action);
// A value cut to its first 500 characters and "..." when longer.
QString Shortened(const QString &text);

} // namespace DebugValueText
