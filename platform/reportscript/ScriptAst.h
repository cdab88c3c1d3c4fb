#pragma once

#include "ScriptValue.h"

#include <QHash>

#include <memory>
#include <vector>

// The tree the parser builds and the engine walks.

struct ScriptExpr;
struct ScriptStmt;
struct ScriptRoutine;
using ScriptExprPtr = std::unique_ptr<ScriptExpr>;
using ScriptStmtPtr = std::unique_ptr<ScriptStmt>;

struct ScriptExpr
{
    enum Kind {
        Literal,    // value
        Name,       // name: variable, constant, routine without parentheses, type
        Member,     // left.name
        Index,      // left[args]
        Call,       // left(args)
        Unary,      // op left
        Binary,     // left op right
        SetLiteral, // [args]; a range is a Binary ".."
        Is,         // left is name
        As,         // left as name
        Nil
    };
    Kind kind = Literal;
    int row = 0;
    int col = 0;
    ScriptValue value;
    QString name; // upper-case
    QString op;   // upper-case operator
    ScriptExprPtr left;
    ScriptExprPtr right;
    std::vector<ScriptExprPtr> args;
};

struct ScriptCaseBranch
{
    std::vector<ScriptExprPtr> labels; // values or ".." ranges
    ScriptStmtPtr body;
};

struct ScriptStmt
{
    enum Kind { Empty, Compound, Assign, Call, If, Case, For, While, Repeat, With,
                TryExcept, TryFinally, Raise, Exit, Break, Continue };
    Kind kind = Empty;
    int row = 0;
    int col = 0;
    ScriptExprPtr target;    // Assign target, For variable
    ScriptExprPtr value;     // Assign value, Call expression, conditions, For start, Raise
    ScriptExprPtr limit;     // For limit
    bool downto = false;
    std::vector<ScriptStmtPtr> body;     // Compound, Repeat, Try blocks, If then (one)
    std::vector<ScriptStmtPtr> otherwise; // If else, Case else, except / finally block
    std::vector<ScriptCaseBranch> branches;
    std::vector<ScriptExprPtr> withObjects;
    QString exceptionVariable; // "on E: Exception do" (upper-case)
};

struct ScriptParam
{
    enum Mode { Value, Const, Var };
    QString name; // upper-case
    Mode mode = Value;
    ScriptTypeRef type; // nullptr: untyped (any value)
    bool openArray = false;
    bool hasDefault = false;
    ScriptValue defaultValue;
};

// A routine's header: shared by script routines and host callables.
struct ScriptSignature
{
    QString name; // as declared
    std::vector<ScriptParam> params;
    ScriptTypeRef result; // nullptr for a procedure
    bool isFunction() const { return result != nullptr; }
};

struct ScriptVariableDecl
{
    QString name; // upper-case
    QString displayName;
    ScriptTypeRef type;
    ScriptExprPtr initial;
};

// Declarations and body of the program or of one routine.
struct ScriptBlock
{
    QHash<QString, ScriptValue> constants; // upper-case names, enumeration values too
    std::vector<ScriptVariableDecl> variables;
    QHash<QString, ScriptRoutine *> routines;
    ScriptStmtPtr body;
};

struct ScriptRoutine
{
    ScriptSignature signature;
    int index = 0; // 0 the main block, then in declaration order
    ScriptRoutine *outer = nullptr;
    ScriptBlock block;
};

struct ScriptProgram
{
    QString name;
    std::vector<std::unique_ptr<ScriptRoutine>> routines; // [0] is the main block
    QHash<QString, ScriptTypeRef> types;
    ScriptRoutine *main() const { return routines.front().get(); }
};
