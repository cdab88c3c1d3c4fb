#pragma once

#include "core/expressions/RPNExpr.h"
#include "core/values/Variant.h"

#include <memory>

class TJuxtornScript;

// An action's expression, compiled on first use and kept until the action
// is unprepared after the run.
class PreparedExpression
{
public:
    Variant Evaluate(TJuxtornScript *project, const QString &expression);
    void Reset() { m_expr.reset(); }
    bool IsPrepared() const { return m_expr != nullptr; }

private:
    std::unique_ptr<TqzRPNExpr> m_expr;
};
