#pragma once

#include <QString>

// Name-aware search and replacement for renaming actions: a name counts only
// where it begins at a name boundary, so renaming Order leaves MyOrder alone.
// Positions are 1-based; letter case counts.

// True when P is 1 or less, or the character before P is neither a letter
// (any script), nor a decimal digit, nor "_".
bool IsNameBoundary(const QString &Name, qsizetype P, const QString &Text);
// Replaces every occurrence of OldName that begins at a name boundary; the
// search goes on at the second character behind an inserted NewName.
QString ReplaceName(const QString &Text, const QString &OldName, const QString &NewName);
// Whether Name occurs in Text beginning at a name boundary.
bool ContainsName(const QString &Text, const QString &Name);
