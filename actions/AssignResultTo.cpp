/*
 * Resolves the target by name on each call and makes every check before the single write, so a
 * throw leaves the receiver's value untouched.
 */
#include "actions/AssignResultTo.h"

#include "actions/ActionTexts.h"
#include "actions/IValueAction.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

bool AssignsToSelf(const QString &Target)
{
    return Target.isEmpty() || Target == QLatin1String("this");
}

bool AssignResultTo(TJuxScriptAction *Sender, const QString &Target, const Variant &Result)
{
    if (AssignsToSelf(Target))
        return false;
    TJuxtornScript *project = Sender->GetProject();
    // A sender without a project ends in the same not-found error as an unknown name.
    TJuxScriptAction *receiver = project ? project->ActionByName(Target) : nullptr;
    if (!receiver)
        throw Exception(ActionTexts::ActionNotFound.arg(Target));
    // Gives null when the receiver's runtime type lacks the interface.
    auto *valueAction = dynamic_cast<IValueAction *>(receiver);
    if (!valueAction)
        throw Exception(ActionTexts::ActionCannotHoldResult.arg(Target));
    valueAction->SetValue(Result);
    return true;
}
