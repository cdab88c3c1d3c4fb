/*
 * Builds the exceptions that report script failures, and turns a list of compile messages into one
 * text with a line for each.
 */
#include "ScriptError.h"

#include "ReportScriptTexts.h"

QString ScriptMessage::toString() const
{
    return ReportScriptTexts::CompileErrorFormat.arg(row).arg(col).arg(text);
}

static QString joined(const QList<ScriptMessage> &messages)
{
    QStringList lines;
    for (const ScriptMessage &message : messages)
        lines << message.toString();
    return lines.join(u'\n');
}

// The base is built before m_messages, so joined() reads the list before std::move takes its
// contents.
EScriptCompileError::EScriptCompileError(QList<ScriptMessage> messages)
    : Exception(joined(messages))
    , m_messages(std::move(messages))
{}

EScriptRuntimeError::EScriptRuntimeError(const QString &message, int routineIndex, int row,
                                         bool catchable)
    : Exception(message)
    , m_routineIndex(routineIndex)
    , m_row(row)
    , m_catchable(catchable)
{}
