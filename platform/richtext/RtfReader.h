#pragma once

#include <QByteArray>

class QTextDocument;

// Rich text as the Windows rich-edit control writes it, read into a
// QTextDocument: font and colour tables, code pages (\ansicpg, \fcharset,
// \cpg) for \'hh escapes, \uN with \ucN, bold, italic, underline, strike-out,
// size, colour and highlight runs, paragraphs with alignment, indents and
// spacing, simple tables and PNG or JPEG pictures. Other destinations are
// skipped. Lengths land in document pixels of 1/96 inch (twips / 15), the
// units of a document laid out without a paint device.

// Input beyond this many bytes is not read (the text ends there).
inline constexpr qsizetype RtfMaxBytes = 32 * 1024 * 1024;
// Groups nested deeper than this are skipped whole.
inline constexpr int RtfMaxGroupDepth = 128;

// Reads RTF into Document (cleared first). Input that is not RTF (no leading "{\rtf") is taken as plain text. Never throws on malformed input: truncated or unbalanced text reads as far as it goes.
void ReadRtf(const QByteArray &Rtf, QTextDocument &Document);
bool LooksLikeRtf(const QByteArray &Text);
