/*
 * Routes the declarations of script classes either to the script compiler or into a completion
 * list, depending on whether a list is passed. DeclareClass comes first and answers a handle,
 * which DeclareMethod and DeclareProperty use to find the class again. The same mode has to be
 * kept for a class and its members, since the handle from completion mode carries no compiler.
 */
#include "report/ReportScriptDeclarations.h"

#include "platform/reportscript/ScriptLibrary.h"

TCompletionObject *TCompletionList::Find(const QString &Name) const
{
    const int index = IndexOf(Name);
    return index < 0 ? nullptr : Objects(index);
}

void TCompletionList::AddObject(const QString &Name, std::unique_ptr<TCompletionObject> Object)
{
    // Both containers grow together, because a class's name and its object are found under the
    // same index.
    m_names.append(Name);
    m_objects.push_back(std::move(Object));
}

TDeclaredClass DeclareClass(ScriptLibrary *Compiler, const QString &ParentName, const QString &ClassName,
                            TCompletionList *List)
{
    if (!List) {
        Compiler->declareClass(ParentName, ClassName);
        return {Compiler, ClassName};
    }
    auto object = std::make_unique<TCompletionObject>();
    // Find compares names exactly, so parent and class names are stored in upper case and looked
    // up that way.
    object->InheritsFrom = ParentName.toUpper();
    // The parent's lines already end with those of its own ancestors (it
    // was declared after them), so they are copied once, not once per
    // generation.
    if (const TCompletionObject *parent = List->Find(object->InheritsFrom))
        object->Items = parent->Items;
    const QString name = ClassName.toUpper();
    List->AddObject(name, std::move(object));
    return {nullptr, name};
}

void DeclareMethod(const TDeclaredClass &Class, const QString &Declaration, TCompletionList *List)
{
    if (!List) {
        Class.Compiler->declareMethod(Class.Name, Declaration);
        return;
    }
    TCompletionObject *object = List->Find(Class.Name.toUpper());
    // A class that the list does not hold is passed over silently, and its member line is dropped.
    if (!object)
        return;
    QString line = Declaration;
    // "function Eof: Boolean" becomes "Eof: Boolean|function". A declaration starting with neither
    // word is kept unchanged; the match is case-sensitive and needs the blank.
    for (const QString &kind : {QStringLiteral("function"), QStringLiteral("procedure")}) {
        if (Declaration.startsWith(kind + u' ')) {
            line = Declaration.mid(kind.size() + 1) + u'|' + kind;
            break;
        }
    }
    // Prepending keeps own members ahead of the lines copied from the parent.
    object->Items.prepend(line);
}

void DeclareProperty(const TDeclaredClass &Class, const QString &Name, const QString &TypeName,
                     TCompletionList *List, bool ReadOnly)
{
    // ReadOnly reaches only the compiler; a completion line does not show it.
    if (!List) {
        Class.Compiler->declareProperty(Class.Name, Name, TypeName, ReadOnly);
        return;
    }
    if (TCompletionObject *object = List->Find(Class.Name.toUpper()))
        object->Items.prepend(Name + QStringLiteral(": ") + TypeName + QStringLiteral("|property"));
}

void DeclareFunction(ScriptLibrary *Compiler, const QString &Declaration, TCompletionList *List)
{
    if (!List)
        Compiler->declareFunction(Declaration, {});
}

void DeclareType(ScriptLibrary *Compiler, const QString &Name, const QString &Declaration, TCompletionList *List)
{
    if (!List)
        Compiler->declareType(Name, Declaration);
}

QString DeclarationName(const QString &Line)
{
    return ScriptLibrary::declarationName(Line);
}
