#pragma once

#include "core/values/Variant.h"

#include <QString>

class TqzRPNExpr;

enum TRPNObjectType { otOperand, otOperator, otFunction, otDataField, otVariable };

// One node of a compiled expression. Nodes stand in postfix order in their
// expression's list; evaluating a node starts with the expression's cursor
// on the node itself and leaves it just before the node's subtree, so every
// evaluation consumes exactly the nodes of its operand.
class TRPNObject
{
public:
    TRPNObject(TqzRPNExpr *AOwner, TRPNObjectType AObjectType);
    virtual ~TRPNObject();

    TqzRPNExpr *Owner() const { return FOwner; }
    TRPNObjectType ObjectType() const { return FObjectType; }

    virtual QString GetString() const = 0;
    virtual void GetValue(Variant &Result) = 0;
    virtual bool IsAggregate() const { return false; }
    // Whether the node's value is Null; consumes the node's subtree like
    // GetValue.
    virtual bool IsNull();
    virtual void SetValue(const Variant &) {}

    // Index of the first node of this node's subtree, and how deep
    // evaluating the subtree nests (a chain of binary operators on the left
    // counts once); the compiler records both.
    int First() const { return FFirst; }
    int Depth() const { return FDepth; }
    void SetSubtree(int AFirst, int ADepth)
    {
        FFirst = AFirst;
        FDepth = ADepth;
    }

protected:
    TqzRPNExpr *FOwner;
    TRPNObjectType FObjectType;
    int FFirst = 0;
    int FDepth = 1;
};
