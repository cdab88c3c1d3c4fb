/*
 * Compiles an expression's text into postfix nodes and evaluates them from the last node, the
 * root, back toward the first. Prepare must run before GetValue, which first tries the numeric
 * program made from the same nodes and falls back to the nodes themselves. Nodes share the cursor
 * FPosition, which each evaluation starts at the root.
 */
#include "core/expressions/RPNExpr.h"

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNFunction.h"
#include "core/expressions/RPNNodes.h"
#include "core/expressions/RPNParser.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {
const ExprContext &defaultContext()
{
    static const ExprContext defaults;
    return defaults;
}
} // namespace

TqzRPNExpr::TqzRPNExpr()
    : FContext(&defaultContext())
{}

TqzRPNExpr::~TqzRPNExpr() = default;

void TqzRPNExpr::Prepare()
{
    // Both old forms go before parsing, so a parse that throws cannot leave the previous numeric
    // program to answer for the new text.
    FList.clear();
    FNumeric = TRPNNumericProgram();
    TqzRPNParser parser(this);
    parser.Parse();
    // GetValue dereferences FEnvironment whenever the program is not empty, so none is compiled
    // without an environment.
    if (FEnvironment)
        FNumeric = TRPNNumericProgram::Compile(*this);
}

void TqzRPNExpr::GetValue(Variant &Result)
{
    if (FList.empty())
        throw Exception(CoreTexts::ExprMissing);
    if (!FNumeric.IsEmpty() && FNumeric.Run(*FEnvironment, Result))
        return;
    FPosition = int(FList.size()) - 1;
    FList.back()->GetValue(Result);
}

Variant TqzRPNExpr::GetValue()
{
    Variant result;
    GetValue(result);
    return result;
}

void TqzRPNExpr::DoAggregate()
{
    for (size_t i = 0; i < FList.size(); ++i) {
        if (FList[i]->ObjectType() != otFunction)
            continue;
        // Aggregate finds its argument relative to the cursor, so the cursor must stand on the
        // function's own node.
        FPosition = int(i);
        static_cast<TRPNFunction *>(FList[i].get())->Aggregate();
    }
}

void TqzRPNExpr::Reset()
{
    for (const auto &node : FList) {
        if (node->ObjectType() == otFunction)
            static_cast<TRPNFunction *>(node.get())->Reset();
    }
}

bool TqzRPNExpr::IsAggregate() const
{
    for (const auto &node : FList) {
        if (node->ObjectType() == otFunction && node->IsAggregate())
            return true;
    }
    return false;
}

std::unique_ptr<TRPNObject> TqzRPNExpr::FindVariable(const QString &Token)
{
    if (!FVariables.Find(Token))
        return nullptr;
    return std::make_unique<TRPNStaticVariable>(this, Token);
}

void TqzRPNExpr::SetEnvironment(const TqzExprEnvironment *AEnvironment)
{
    // Functions and field bindings belong to the environment that compiled
    // them: a new environment needs a new Prepare.
    if (AEnvironment != FEnvironment) {
        FList.clear();
        FNumeric = TRPNNumericProgram();
    }
    FEnvironment = AEnvironment;
    // FContext is never null, so Context and Settings can be called with no environment set.
    FContext = AEnvironment ? &AEnvironment->Context() : &defaultContext();
}
