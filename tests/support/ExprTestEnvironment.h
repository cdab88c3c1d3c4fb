#pragma once

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/Exception.h"

#include <QHash>

// An environment answering data fields and host variables from tables, as a
// script or a report answers from its actions and datasets.
class ExprTestEnvironment : public TqzExprEnvironment
{
public:
    QHash<QString, Variant> Fields;
    QHash<QString, Variant> Variables;

    void CalcDataField(const QString &FieldName, Variant &Result) const override
    {
        if (!Fields.contains(FieldName))
            return TqzExprEnvironment::CalcDataField(FieldName, Result);
        Result = Fields.value(FieldName);
    }
    void CalcVariable(const QString &VariableName, Variant &Result) const override
    {
        if (!Variables.contains(VariableName))
            return TqzExprEnvironment::CalcVariable(VariableName, Result);
        Result = Variables.value(VariableName);
    }
    bool IsVariableNull(const QString &VariableName) const override
    {
        if (!Variables.contains(VariableName))
            return TqzExprEnvironment::IsVariableNull(VariableName);
        return Variables.value(VariableName).isNull();
    }
};

// Compiles and evaluates a text; the expression announces every name of
// the environment's Variables as a host variable.
inline Variant evaluate(const TqzExprEnvironment *environment, const QString &text,
                        const QHash<QString, Variant> *hostVariables = nullptr)
{
    TqzRPNExpr expr;
    expr.SetEnvironment(environment);
    if (hostVariables) {
        expr.SetOnIsVariable([hostVariables](TqzRPNExpr *, const QString &name, bool &value) {
            value = hostVariables->contains(name);
        });
    }
    expr.SetExpression(text);
    expr.Prepare();
    return expr.GetValue();
}

inline Variant evaluate(const ExprTestEnvironment &environment, const QString &text)
{
    return evaluate(&environment, text, &environment.Variables);
}

// The message of the error that compiling or evaluating raises, or "" when
// none does.
template<class E = Exception>
QString errorOf(const ExprTestEnvironment &environment, const QString &text)
{
    try {
        evaluate(environment, text);
    } catch (const E &error) {
        return error.message();
    }
    return QString();
}
