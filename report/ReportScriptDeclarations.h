#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ScriptLibrary;

// The code completion of one script class: its member lines and the
// upper-case name of its parent class.
struct TCompletionObject
{
    QStringList Items;
    QString InheritsFrom;
};

// The classes a code window completes: upper-case class names with their
// completion objects, in the order they were declared. The list owns the
// objects.
class TCompletionList
{
public:
    int Count() const { return int(m_names.size()); }
    const QString &Strings(int Index) const { return m_names.at(Index); }
    TCompletionObject *Objects(int Index) const { return m_objects.at(size_t(Index)).get(); }
    // -1 when there is no class of that (upper-case) name.
    int IndexOf(const QString &Name) const { return int(m_names.indexOf(Name)); }
    TCompletionObject *Find(const QString &Name) const;
    void AddObject(const QString &Name, std::unique_ptr<TCompletionObject> Object);

private:
    QStringList m_names;
    std::vector<std::unique_ptr<TCompletionObject>> m_objects;
};

// A class that DeclareClass declared: the compiler it went to (none in
// completion mode) and the name its members go under. The routines below
// take it instead of a remembered "current class", so declarations of
// several reports or code windows never meet.
struct TDeclaredClass
{
    ScriptLibrary *Compiler = nullptr;
    QString Name;
};

// The declaration routines of the report's script classes. Each works in
// two modes: without a completion list it declares to the compiler; with
// one it writes completion lines. A class's lines are its own members, the
// last declared first, followed by the lines of its parent and further
// ancestors, each once (copied when the class is declared, so a parent is
// declared before its children).
TDeclaredClass DeclareClass(ScriptLibrary *Compiler, const QString &ParentName, const QString &ClassName,
                            TCompletionList *List);
// "function X...": "X...|function"; "procedure X...": "X...|procedure".
void DeclareMethod(const TDeclaredClass &Class, const QString &Declaration, TCompletionList *List);
// Name + ": " + TypeName + "|property".
void DeclareProperty(const TDeclaredClass &Class, const QString &Name, const QString &TypeName,
                     TCompletionList *List, bool ReadOnly = false);
// Global functions and types exist only for the compiler.
void DeclareFunction(ScriptLibrary *Compiler, const QString &Declaration, TCompletionList *List);
void DeclareType(ScriptLibrary *Compiler, const QString &Name, const QString &Declaration,
                 TCompletionList *List);

// The identifier a completion line inserts: without a leading "function ",
// "procedure " or "property ", cut at the first "(", then ":", then "|".
QString DeclarationName(const QString &Line);
