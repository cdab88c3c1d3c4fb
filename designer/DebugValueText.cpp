/*
 * Turns script variables into display text for the debugging views. ValueText lets a failed lookup
 * raise, while the watch cell and the debug info lines show the failure's message in place of the
 * value.
 */
#include "designer/DebugValueText.h"

#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "designer/DesignerTexts.h"

namespace DebugValueText {

namespace {

constexpr qsizetype LongestValue = 500;

QString textOf(const Variant &value)
{
    return value.isEmpty() || value.isNull() ? CoreTexts::NullText : value.toText();
}

// The value's text, or the message of the failure to get it.
QString valueOrError(TJuxtornScript &script, const QString &name)
{
    try {
        return textOf(script.GetVariableValue(name, nfaException, true));
    } catch (...) {
        // The message belongs to the exception being handled, so it must be fetched inside this
        // handler.
        return CurrentExceptionMessage();
    }
}

} // namespace

QString ValueText(TJuxtornScript &script, const QString &name)
{
    return textOf(script.GetVariableValue(name, nfaException, true));
}

QString WatchCell(TJuxtornScript &script, const QString &name)
{
    // Nothing is looked up while the script is not running; the cell stays empty.
    return script.Running() ? valueOrError(script, name) : QString();
}

QString Shortened(const QString &text)
{
    // A text of exactly 500 characters is kept whole; one of 501 is cut to 500 and gets the
    // ending.
    return text.size() > LongestValue ? text.left(LongestValue) + DesignerTexts::LongValueEnd : text;
}

QStringList DebugInfoLines(TJuxtornScript &script, TJuxScriptAction &action)
{
    QStringList variables;
    action.GetVariables(variables);
    QStringList lines;
    if (!variables.isEmpty())
        lines.append(DesignerTexts::DebugInfoVariables);
    // One variable that fails does not stop the rest, and its error message is shortened like a
    // value.
    for (const QString &name : std::as_const(variables))
        lines.append(name + u'=' + Shortened(valueOrError(script, name)));
    action.DebugInfo(lines);
    return lines;
}

} // namespace DebugValueText
