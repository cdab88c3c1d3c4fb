/*
 * Finds and replaces names in text where no letter, digit or underscore stands directly before
 * them. The end of a name is not tested, so callers that need it add a delimiter such as "." to
 * the name.
 */
#include "actions/NameReplacement.h"

bool IsNameBoundary(const QString &Name, qsizetype P, const QString &Text)
{
    Q_UNUSED(Name);
    if (P <= 1)
        return true;
    const QChar before = Text.at(P - 2);
    return !before.isLetter() && !before.isDigit() && before != QLatin1Char('_');
}

QString ReplaceName(const QString &Text, const QString &OldName, const QString &NewName)
{
    QString result = Text;
    if (OldName.isEmpty())
        return result;
    qsizetype p = 0;
    for (;;) {
        // As a 0-based start, the 1-based p already lies one character past the hit, so a rejected
        // hit is not found again.
        p = result.indexOf(OldName, p) + 1; // 1-based; 0 when none
        if (p == 0)
            break;
        if (IsNameBoundary(OldName, p, result)) {
            result.replace(p - 1, OldName.size(), NewName);
            p += NewName.size();
        }
    }
    return result;
}

bool ContainsName(const QString &Text, const QString &Name)
{
    if (Name.isEmpty())
        return false;
    qsizetype p = 0;
    for (;;) {
        p = Text.indexOf(Name, p) + 1;
        if (p == 0)
            return false;
        if (IsNameBoundary(Name, p, Text))
            return true;
    }
}
