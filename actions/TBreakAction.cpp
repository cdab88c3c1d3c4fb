/*
 * Climbs from the parent outwards and tells the first ancestor that is an IBreakLoopAction to
 * break; loops further out are not told. Without such an ancestor it throws.
 */
#include "actions/TBreakAction.h"

#include "core/script/IBreakLoopAction.h"
#include "core/support/Exception.h"

void TBreakAction::Execute()
{
    for (TJuxScriptAction *ancestor = ParentAction(); ancestor; ancestor = ancestor->ParentAction()) {
        if (auto *loop = dynamic_cast<IBreakLoopAction *>(ancestor)) {
            loop->BreakLoop();
            LogExecuted(ActionTexts::BreakLoop.arg(ancestor->objectName()));
            return;
        }
    }
    throw Exception(ActionTexts::BreakOutsideLoop);
}
