#pragma once

#include <QList>
#include <QString>

#include <utility>

class TJuxScriptAction;

// Renames names among the actions at once: every reference an action holds
// to an old name becomes its new name, and a name that one rename produces
// is never renamed again by another (Calc to Calc1 and Calc1 to Calc2 leave
// a reference to Calc as Calc1). Pairs whose names agree change nothing.
void RenameAtOnce(const QList<TJuxScriptAction *> &actions,
                  const QList<std::pair<QString, QString>> &renames);
