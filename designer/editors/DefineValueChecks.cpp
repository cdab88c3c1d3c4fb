/*
 * Checks the path entered in a value dialog and collects script variables for its pickers. Both
 * functions suit callers that want no exception for an ordinary refusal or a missing script.
 */
#include "designer/editors/DefineValueChecks.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/DesignerUtils.h"
#include "designer/editors/EditorTexts.h"

#include <QLineEdit>

bool ValuePathAccepted(QLineEdit *PathBox, const QString &RequiredPath)
{
    try {
        CheckEmptyEdit(PathBox, EditorTexts::EnterPath);
        if (!RequiredPath.isEmpty() && !PathBox->text().startsWith(RequiredPath))
            AbortMsg(EditorTexts::SelectSomethingStartingWith + RequiredPath);
    } catch (const EAbort &) {
        // Only the silent abort becomes false; other exceptions go on to the caller. With
        // RequiredPath "/items", the text "/order/id" is refused.
        return false;
    }
    return true;
}

void ActionScriptVariables(TJuxScriptAction *Action, QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    if (!Action)
        return;
    if (TJuxtornScript *script = Action->GetProject())
        script->GetVariables(List, AType, WithSeparators);
}
