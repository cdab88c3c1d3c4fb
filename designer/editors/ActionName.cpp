/*
 * Decides whether a text can name an action and puts the name on it. SetActionName runs the format
 * check first, then compares the name with the other children of the action's parent, and stores
 * it last, so a refusal leaves the old name standing.
 */
#include "designer/editors/ActionName.h"

#include "core/script/TJuxScriptAction.h"
#include "core/support/Exception.h"
#include "designer/editors/EditorTexts.h"

bool IsValidActionName(const QString &name)
{
    // The empty test has to come first, because at(0) needs at least one character.
    if (name.isEmpty() || (name.at(0) >= u'0' && name.at(0) <= u'9'))
        return false;
    for (const QChar c : name) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit && c != u'_')
            return false;
    }
    return true;
}

bool IsReservedActionName(const QString &name)
{
    return name.compare(EditorTexts::ReservedScript, Qt::CaseInsensitive) == 0
        || name.compare(EditorTexts::ReservedRequest, Qt::CaseInsensitive) == 0;
}

void SetActionName(TJuxScriptAction *action, const QString &name)
{
    if (action->objectName() == name)
        return;
    if (!IsValidActionName(name))
        throw Exception(EditorTexts::NotValidComponentName.arg(name));
    if (const QObject *owner = action->parent()) {
        // Skipping the action itself lets a name change in letter case alone, such as "load" to
        // "Load".
        for (const QObject *sibling : owner->children()) {
            if (sibling != action && sibling->objectName().compare(name, Qt::CaseInsensitive) == 0)
                throw Exception(EditorTexts::ComponentNameExists.arg(name));
        }
    }
    action->setObjectName(name);
}
