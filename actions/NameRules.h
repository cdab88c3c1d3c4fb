#pragma once

#include <QList>

class QObject;
class QString;

// How one text property of an action follows renames and answers
// References. Each action class lists its rules as data, one per property.
struct NameRule
{
    // A renamed action.
    enum ActionRename {
        KeepForAction,     // left alone
        ReplaceNameDot,    // name-aware: old + "." becomes new + "." (ReplaceName)
        PlainDot,          // every old + "." becomes new + "."
        PercentDot,        // every "%" + old + "." becomes "%" + new + "."
        PlainAction,       // every old becomes new
        WholeValue,        // a value equal to old (letter case counting) becomes new
    };
    // A renamed script parameter.
    enum ParameterRename {
        KeepForParameter,  // left alone
        PlainName,         // every old becomes new
        PercentName,       // every "%" + old + "%" becomes "%" + new + "%"
    };

    // What References looks for.
    enum Reference {
        NotReferenced,
        ContainsNameDot,   // the name + "." at a name boundary (ContainsName)
        EqualsName,        // the whole value equals the name (letter case counting)
        ContainsText,      // the name anywhere in the value, as plain text (letter case counting)
    };

    const char *Property;
    ActionRename OnAction;
    ParameterRename OnParameter;
    Reference Referenced;
};

using NameRules = QList<NameRule>;

// Apply the rules to the action's properties through its meta-object.
void ApplyActionRename(QObject *Action, const NameRules &Rules, const QString &OldName,
                       const QString &NewName);
void ApplyParameterRename(QObject *Action, const NameRules &Rules, const QString &OldName,
                          const QString &NewName);
bool RulesReference(const QObject *Action, const NameRules &Rules, const QString &Name);
