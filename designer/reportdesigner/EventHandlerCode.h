#pragma once

#include <QString>
#include <QStringList>

// How an event property's handler is written into the report script: a
// parameterless procedure placed above the begin of the script's main
// block, and where the caret goes to show it.

// The lines of an empty script that a new handler is added to: an empty
// line, "begin" and "end.".
QStringList EmptyReportScript();

// The line a new procedure is inserted before: scanning from the last line
// upwards, nothing counts before the first line whose trimmed text is
// "END." (any case); from there each trimmed "END;" adds a level and each
// trimmed "BEGIN" removes one, and the line where the level falls to zero
// (the main block's begin) is the answer. 0 when there is none.
int EventProcedureInsertLine(const QStringList &Code);

// The stub of a new handler: "  procedure Name;", "  begin",
// "    //your code here", "  end;" and an empty line.
QStringList EventProcedureStub(const QString &Name);

// Where the caret goes to show the procedure Name, as a line and a column
// of Code: the character index, counted over the script with two-character
// line breaks, of the 1-based position of Name's first occurrence (in any
// case) plus Name's length plus 12 - one character into the comment line
// of a generated stub. A position inside a line break is the end of that
// line; one past the text is the end of the last line.
struct TCodePosition
{
    int Line = 0;
    int Column = 0;
};
TCodePosition EventProcedureCaret(const QStringList &Code, const QString &Name);
