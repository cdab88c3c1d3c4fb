/*
 * Applies tables of rename and reference rules to the text properties of a QObject. Both rename
 * functions read a property with readText, work out the new text by the rule's case and pass old
 * and new text to writeText; RulesReference reads the same way and changes nothing. String lists
 * are handled as one joined text, so readText and writeText must share the same line break.
 */
#include "actions/NameRules.h"

#include "actions/NameReplacement.h"
#include "core/support/Exception.h"

#include <QObject>
#include <QVariant>

namespace {

QString lineBreak()
{
    return QStringLiteral("\r\n");
}

QString readText(const QObject *action, const char *property)
{
    const QVariant value = action->property(property);
    // A rule that names a property the class lacks raises here instead of passing for an empty
    // text.
    if (!value.isValid())
        throw Exception(QStringLiteral("Action class %1 has no property %2")
                            .arg(QLatin1String(action->metaObject()->className()),
                                 QLatin1String(property)));
    // A list property is treated as its text, one line after another, as
    // the names never span lines.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(lineBreak());
    return value.toString();
}

void writeText(QObject *action, const char *property, const QString &before, const QString &after)
{
    // An unchanged property is not set again, so its setter does not run for nothing.
    if (after == before)
        return;
    // The property's present type decides the form: a list that was joined for the search is split
    // back into lines.
    if (action->property(property).metaType().id() == QMetaType::QStringList)
        action->setProperty(property, after.split(lineBreak()));
    else
        action->setProperty(property, after);
}

} // namespace

void ApplyActionRename(QObject *Action, const NameRules &Rules, const QString &OldName,
                       const QString &NewName)
{
    if (OldName.isEmpty())
        return;
    const QString dot = QStringLiteral(".");
    const QString percent = QStringLiteral("%");
    // Each rule reads the property afresh, so two rules for one property build on each other in
    // table order. The property is read even for a rule that keeps it.
    for (const NameRule &rule : Rules) {
        const QString text = readText(Action, rule.Property);
        QString changed = text;
        switch (rule.OnAction) {
        case NameRule::KeepForAction:
            break;
        case NameRule::ReplaceNameDot:
            // Renaming Order to Sale turns "Order.Id" into "Sale.Id" and leaves "MyOrder.Id"
            // alone.
            changed = ReplaceName(text, OldName + dot, NewName + dot);
            break;
        case NameRule::PlainDot:
            // No boundary test here: with the same rename, "MyOrder.Id" becomes "MySale.Id".
            changed.replace(OldName + dot, NewName + dot);
            break;
        case NameRule::PercentDot:
            changed.replace(percent + OldName + dot, percent + NewName + dot);
            break;
        case NameRule::PlainAction:
            changed.replace(OldName, NewName);
            break;
        case NameRule::WholeValue:
            if (text == OldName)
                changed = NewName;
            break;
        }
        writeText(Action, rule.Property, text, changed);
    }
}

void ApplyParameterRename(QObject *Action, const NameRules &Rules, const QString &OldName,
                          const QString &NewName)
{
    const QString percent = QStringLiteral("%");
    // Qt's replace would match an empty search text between all characters, so an empty old name
    // must stop here.
    if (OldName.isEmpty())
        return;
    for (const NameRule &rule : Rules) {
        const QString text = readText(Action, rule.Property);
        QString changed = text;
        switch (rule.OnParameter) {
        case NameRule::KeepForParameter:
            break;
        case NameRule::PlainName:
            changed.replace(OldName, NewName);
            break;
        case NameRule::PercentName:
            // Both percent signs belong to the match: renaming City to Town changes "%City%" but
            // not "%CityCode%".
            changed.replace(percent + OldName + percent, percent + NewName + percent);
            break;
        }
        writeText(Action, rule.Property, text, changed);
    }
}

// Stops at the first rule that matches. Properties marked NotReferenced are not read at all.
bool RulesReference(const QObject *Action, const NameRules &Rules, const QString &Name)
{
    for (const NameRule &rule : Rules) {
        switch (rule.Referenced) {
        case NameRule::NotReferenced:
            break;
        case NameRule::ContainsNameDot:
            if (ContainsName(readText(Action, rule.Property), Name + QLatin1Char('.')))
                return true;
            break;
        case NameRule::EqualsName:
            // The empty name is ruled out first, as it would equal any empty property.
            if (!Name.isEmpty() && readText(Action, rule.Property) == Name)
                return true;
            break;
        case NameRule::ContainsText:
            if (!Name.isEmpty() && readText(Action, rule.Property).contains(Name))
                return true;
            break;
        }
    }
    return false;
}
