/*
 * Compiles the expression on the first evaluation; until Reset, later calls ignore their
 * expression text.
 */
#include "actions/PreparedExpression.h"

#include "core/script/TJuxtornScript.h"

Variant PreparedExpression::Evaluate(TJuxtornScript *project, const QString &expression)
{
    if (!m_expr)
        m_expr = project->PrepareExpression(expression);
    return m_expr->GetValue();
}
