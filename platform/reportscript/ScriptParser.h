#pragma once

#include "ScriptAst.h"
#include "ScriptLexer.h"

#include <QSet>

#include <functional>
#include <memory>

class ScriptLibrary;

// Reads a program of the report script language into its tree, checking
// that every name is declared before use (inside `with` members of the
// object are found when the program runs). Also reads the declaration texts
// of host routines and types. Raises EScriptCompileError.
class ScriptParser
{
public:
    static constexpr int MaxNesting = 200;
    // Operands of one operator chain (a + b + ...) and parts of one
    // designator (a.b[c].d ...): the tree walker recurses along them.
    static constexpr int MaxChain = 1000;

    // libraries: searched in order for host functions, classes, types and
    // constants; globals: names of the host objects the program may use.
    ScriptParser(QList<const ScriptLibrary *> libraries, QSet<QString> globals = {});

    std::unique_ptr<ScriptProgram> parseProgram(const QString &text);

    // "function Name(const A: String; var B: Integer): Boolean;". Unknown
    // type names read as Variant so a host may name types scripts never see.
    using TypeLookup = std::function<ScriptTypeRef(const QString &upperName)>;
    static ScriptSignature parseSignature(const QString &text, const TypeLookup &types);
    static ScriptTypeRef parseTypeText(const QString &name, const QString &text,
                                       const TypeLookup &types, QStringList *enumValues);
    // Built-in type of that upper-case name, or nullptr.
    static ScriptTypeRef builtinType(const QString &upperName);

private:
    class Reader;
    QList<const ScriptLibrary *> m_libraries;
    QSet<QString> m_globals;
};
