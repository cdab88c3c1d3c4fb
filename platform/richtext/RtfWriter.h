#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as RTF in the subset that ReadRtf reads back: the
// font and colour tables, bold, italic, underline, strike-out, size, text
// and highlight colour runs, and paragraphs with alignment, indents and
// spacing. Characters beyond ASCII are written as \uN escapes with a "?"
// fallback; tabs and line breaks inside a paragraph as \tab and \line.
// Tables, lists and pictures are written as their text.
QByteArray WriteRtf(const QTextDocument &Document);
