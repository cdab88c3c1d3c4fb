#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

// Text routines shared by every program. Positions are 1-based, as the
// stored scripts and report scripts that call them count.

// One pass from left to right: at each position the old patterns are tried
// in order, the first match is replaced by the new pattern of the same index
// and the scan continues after the matched text, so inserted text is never
// looked at again.
QString ReplaceAll(const QString &S, const QStringList &OldPatterns,
                   const QStringList &NewPatterns, bool IgnoreCase);

// Every occurrence of Old replaced by New, letter case counting.
QString ReplaceString(const QString &S, const QString &Old, const QString &New);

// The text between the first "[" and the first "]" when "[" comes first.
QString NextKey(const QString &S);

// The first "[" + Key + "]" replaced by Value.
QString ReplaceKey(const QString &S, const QString &Key, const QString &Value);

// Position of SubStr searching from character Offset + 1; 0 when absent.
int PosAfter(const QString &SubStr, const QString &S, int Offset);

// Position of the last SubStr that starts before Before (anywhere when Before
// is 0 or beyond the end); 0 when none.
int LastPos(const QString &SubStr, const QString &S, int Before);

// Number of Delimiter-separated items. With Quoted a delimiter inside double
// quotes does not separate. An empty text has no items and a delimiter at the
// very end adds none.
int WordCount(const QString &S, QChar Delimiter, bool Quoted);

// The Index-th item (from 0) under the rules of WordCount, as written.
QString ExtractWord(const QString &S, QChar Delimiter, int Index, bool Quoted);

// The field from Pos up to the next Delimiter; Pos moves past the delimiter.
// With Quoted a field that opens with a double quote runs to its closing
// quote, a doubled quote inside standing for one, and loses its quotes.
QString NextToken(const QString &S, QChar Delimiter, int &Pos, bool Quoted);

// The character at a 1-based position; character 0 outside the text.
QChar CharAt(const QString &S, int Index);

enum PadSide { psRight = 0, psLeft = 1 };

// S filled with FillChar to Len characters on the given side.
QString PadStr(const QString &S, QChar FillChar, int Len, int Side);

// The first character of every blank-separated word upper-cased.
void CapitalizeWords(QString &S);

// S + Separator + Item, or Item alone when S is empty.
QString ConcatWithSeparator(const QString &S, const QString &Item, const QString &Separator);

// Width of a text as the caller's canvas measures it.
using TextMeasure = std::function<int(const QString &)>;

// Rewraps Lines in place: every line is split at CR LF pairs, then broken at
// blanks and tabs so that each part measures no more than MaxWidth. A single
// word wider than MaxWidth stays whole.
void WordWrapStrings(QStringList &Lines, const TextMeasure &Measure, int MaxWidth);
