#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TJuxtornScript;

// The parameter renames of one save of a function, old name -> new name.
using ParameterRenameList = QList<QPair<QString, QString>>;

// Asks every action of the script to change its references from
// function.old to function.new for all renames at once: each reference is
// re-targeted by the rename of its own old name only, so swapping two names
// or shifting them along (Qty -> Price while Price -> Cost) does not carry a
// reference twice. The actions know single renames only, so each old name
// first moves to a placeholder no script holds, then to its new name.
void RenameFunctionParameters(TJuxtornScript *script, const QString &function, const ParameterRenameList &renames);
