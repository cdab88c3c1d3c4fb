/*
 * Evaluates the expression and delivers the value to one of three receivers, tried in order: this
 * action itself, another action found by name, then a writable system variable. An AssignResultTo
 * that fits none of them raises an error.
 */
#include "actions/TExpressionAction.h"

#include "actions/AssignResultTo.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TExpressionAction::Execute()
{
    TJuxtornScript *project = GetProject();
    if (AssignsToSelf(AssignResultTo)) {
        Deliver([this](const Variant &value) {
            SetValue(value);
            LogExecuted(ActionTexts::ValueIsNow.arg(value.toText()));
        });
        return;
    }
    if (TJuxScriptAction *target = project->ActionByName(AssignResultTo)) {
        auto *receiver = dynamic_cast<IValueAction *>(target);
        // Tested before anything is evaluated, so a target that holds no value fails without the
        // expression being computed.
        if (!receiver) {
            LogExecuted(ActionTexts::ExpressionText.arg(Expression));
            throw Exception(ActionTexts::ActionCannotHoldResult.arg(AssignResultTo));
        }
        Deliver([this, receiver, target](const Variant &value) {
            receiver->SetValue(value);
            LogExecuted(value.toText());
            LogExecuted(ActionTexts::TargetIsNow.arg(target->objectName(), value.toText()));
        });
        return;
    }
    if (TJuxtornScript::IsSystemWriteVariable(AssignResultTo)) {
        // Evaluated outside Deliver(), so DefaultValue plays no part for a system variable.
        const Variant value = EvaluateExpression();
        project->SetSystemWriteVariable(AssignResultTo, value);
        LogExecuted(value.toText());
        LogExecuted(ActionTexts::TargetIsNow.arg(AssignResultTo, value.toText()));
        return;
    }
    LogExecuted(ActionTexts::ExpressionTextNotFound.arg(Expression));
    throw Exception(ActionTexts::ActionNotFound.arg(AssignResultTo));
}

void TExpressionAction::Deliver(const std::function<void(const Variant &)> &deliver)
{
    try {
        // The callback runs inside the try as well, so an Exception raised while storing the value
        // is handled like a failed evaluation.
        deliver(EvaluateExpression());
    } catch (const Exception &) {
        // The default goes into this action's own value even when AssignResultTo names another
        // action, and the rethrow still fails the action.
        if (!DefaultValue.isNull())
            SetValue(DefaultValue);
        throw;
    }
}

const NameRules &TExpressionAction::GetNameRules() const
{
    static const NameRules rules{
        ExpressionRule,
        {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName},
    };
    return rules;
}
