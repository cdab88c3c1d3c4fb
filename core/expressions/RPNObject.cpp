/*
 * Tests a node for Null by evaluating it fully, so the expression's cursor moves too.
 */
#include "core/expressions/RPNObject.h"

TRPNObject::TRPNObject(TqzRPNExpr *AOwner, TRPNObjectType AObjectType)
    : FOwner(AOwner)
    , FObjectType(AObjectType)
{}

TRPNObject::~TRPNObject() = default;

bool TRPNObject::IsNull()
{
    Variant value;
    GetValue(value);
    return value.isNull();
}
