#include "actions/TCaseAction.h"

#include "actions/TSwitchAction.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

void TCaseAction::Execute()
{
    auto *switchAction = qobject_cast<TSwitchAction *>(Parent());
    if (!switchAction)
        throw Exception(CoreTexts::InvalidClassTypecast);
    if (switchAction->CaseExecuted())
        return;
    const Variant value = EvaluateExpression();
    // Variants of different kinds compare by value: a number against a
    // number of another width, text against anything as text.
    if (Variant::compare(value, switchAction->SwitchValue()) == 0) {
        LogExecuted(ActionTexts::CaseReturnsTrue.arg(value.toText()));
        switchAction->SetCaseExecuted();
        TJuxContainerBase::Execute();
    } else {
        LogExecuted(ActionTexts::CaseReturnsFalse.arg(value.toText()));
    }
}
