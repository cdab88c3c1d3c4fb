#pragma once

#include "ScriptAst.h"

#include <QStringList>

#include <functional>
#include <span>

// The arguments of a host call: var parameters may be written through.
using ScriptArgs = std::span<ScriptValue *const>;
// A host routine or method: self is nil for global functions.
using ScriptCallable = std::function<ScriptValue(QObject *self, ScriptArgs args)>;
using ScriptGetter = std::function<ScriptValue(QObject *self, ScriptArgs index)>;
using ScriptSetter = std::function<void(QObject *self, ScriptArgs index, const ScriptValue &value)>;

// What the host declares to scripts: classes with methods and properties,
// global functions and types, each declared by its text in the language
// and bound to a C++ callable. A declared property without a binding reads
// and writes the object's published property of that name.
//
// Completion mode: the same declarations as lines for a code window —
// a method "Name(...): T|function" or "Name|procedure", a property
// "Name: T|property"; a class's lines are its own members, the last
// declared first, then the lines of its ancestors, parent first.
//
// A library is filled before the engines that use it run and only read
// afterwards, so engines on several threads may share one.
class ScriptLibrary
{
public:
    struct Property
    {
        QString name;
        QString typeName;
        std::vector<ScriptParam> index; // indexed property: its parameters
        bool readOnly = false;
        ScriptGetter getter;
        ScriptSetter setter;
    };
    struct Method
    {
        ScriptSignature signature;
        ScriptCallable callable;
    };
    struct Class
    {
        QString name;
        QString parent; // upper-case
        QHash<QString, Method> methods;
        QHash<QString, Property> properties;
        QStringList completionLines; // own members, last declared first
    };
    struct Function
    {
        ScriptSignature signature;
        ScriptCallable callable;
    };

    ScriptLibrary();

    void declareClass(const QString &parentName, const QString &className);
    // "function Value: Variant", "procedure Add(Series: Integer; ...)"
    void declareMethod(const QString &className, const QString &declaration,
                       ScriptCallable callable = {});
    // Name may carry index parameters: "Items[Index: Integer]".
    void declareProperty(const QString &className, const QString &name, const QString &typeName,
                         bool readOnly, ScriptGetter getter = {}, ScriptSetter setter = {});
    void declareFunction(const QString &declaration, ScriptCallable callable);
    // "(ostRectangle, ostHorizLine)", "set of TFontStyle", "Integer"
    void declareType(const QString &name, const QString &declaration);
    // A named constant ("clRed").
    void declareConstant(const QString &name, const Variant &value);

    // Run-time bindings of members declared before (by name, any case);
    // a name that was not declared raises EScriptError.
    void bindMethod(const QString &className, const QString &name, ScriptCallable callable);
    void bindProperty(const QString &className, const QString &name, ScriptGetter getter,
                      ScriptSetter setter = {});
    void bindFunction(const QString &name, ScriptCallable callable);

    const Class *findClass(const QString &name) const;
    const Function *findFunction(const QString &name) const;
    ScriptTypeRef findType(const QString &name) const;
    const QHash<QString, ScriptValue> &constants() const { return m_constants; }
    // A member of the class or of its ancestors.
    const Method *findMethod(const QString &className, const QString &name) const;
    const Property *findProperty(const QString &className, const QString &name) const;
    bool inherits(const QString &className, const QString &ancestor) const;

    // The completion lines of a class (see above); empty for an unknown class.
    QStringList completionLines(const QString &className) const;
    // The identifier a completion line inserts.
    static QString declarationName(const QString &line);

private:
    Class &classNamed(const QString &className);

    QHash<QString, Class> m_classes;
    QHash<QString, Function> m_functions;
    QHash<QString, ScriptTypeRef> m_types;
    QHash<QString, ScriptValue> m_constants;
};
