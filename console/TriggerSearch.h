#pragma once

#include <QString>
#include <QStringList>

// The search of the console's tree over the names of its nodes in tree
// order: the first name that holds Text (letter case ignored), starting at
// Selected (after it when it matches itself, at the first node when none is
// selected, -1), to the end and then from the first node round to where it
// started. -1 when no name holds it, or Text is empty.
int FindNextNode(const QStringList &Names, int Selected, const QString &Text);
