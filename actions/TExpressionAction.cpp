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
        const Variant value = m_expr.Evaluate(project, Expression);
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
        deliver(m_expr.Evaluate(GetProject(), Expression));
    } catch (const Exception &) {
        if (!DefaultValue.isNull()) {
            QMutexLocker lock(&m_mutex);
            m_value = DefaultValue;
        }
        throw;
    }
}

void TExpressionAction::UnPrepare()
{
    TJuxActionBase::UnPrepare();
    m_expr.Reset();
}

void TExpressionAction::SetValue(const Variant &Value)
{
    QMutexLocker lock(&m_mutex);
    m_value = Value;
}

Variant TExpressionAction::Value() const
{
    QMutexLocker lock(&m_mutex);
    return m_value;
}

Variant TExpressionAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return Value();
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TExpressionAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TExpressionAction::Validate()
{
    TJuxActionBase::Validate();
    if (Expression.isEmpty())
        Errors.append(ActionTexts::DefineExpression);
}

void TExpressionAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    if (!Expression.isEmpty())
        GetProject()->CheckExpressionErrors(Expression);
}

const NameRules &TExpressionAction::GetNameRules() const
{
    static const NameRules rules{
        {"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
        {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName},
    };
    return rules;
}
