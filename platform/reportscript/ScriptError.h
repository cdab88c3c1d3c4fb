#pragma once

#include "core/support/Exception.h"

#include <QStringList>

// One compile message: where it is and what is wrong.
struct ScriptMessage
{
    int row = 0;
    int col = 0;
    QString text;
    // "[Error] (row:col): text"
    QString toString() const;
};

// A script that does not compile; carries every message.
class EScriptCompileError : public Exception
{
public:
    explicit EScriptCompileError(QList<ScriptMessage> messages);
    const QList<ScriptMessage> &messages() const { return m_messages; }

private:
    QList<ScriptMessage> m_messages;
};

// An error while the script runs: the routine that ran (0 the main block,
// then declared routines in declaration order) and the statement's row.
// Limits (call depth, statement budget) are not catchable by the script's
// own try ... except, so a script cannot loop around them.
class EScriptRuntimeError : public Exception
{
public:
    EScriptRuntimeError(const QString &message, int routineIndex, int row, bool catchable = true);
    int routineIndex() const { return m_routineIndex; }
    int row() const { return m_row; }
    bool catchable() const { return m_catchable; }

private:
    int m_routineIndex;
    int m_row;
    bool m_catchable;
};

// An error raised by the script or a routine before it is placed at a
// statement; the engine turns it into EScriptRuntimeError.
class EScriptError : public Exception
{
public:
    using Exception::Exception;
};

// Like EScriptError but never caught by the script itself.
class EScriptLimit : public Exception
{
public:
    using Exception::Exception;
};
