#pragma once

#include "designer/formdesign/PropertyTypes.h"
#include "designer/formdesign/TDesignerSelectionList.h"
#include "designer/formdesign/TPropertyEditor.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QMetaObject;

// A class of property editors: its name and how an editor of it is made
// for a designer and a number of edited objects. EditorClass<T>() is the
// one entry of each editor class, so entries compare by address.
struct TPropertyEditorClass
{
    QByteArray Name;
    std::function<std::unique_ptr<TPropertyEditor>(IPropEditorDesigner *Designer, int PropCount)> Create;
};

template<class TEditor>
const TPropertyEditorClass *EditorClass(const char *Name)
{
    static const TPropertyEditorClass editorClass{
        QByteArray(Name),
        [](IPropEditorDesigner *Designer, int PropCount) -> std::unique_ptr<TPropertyEditor> {
            return std::make_unique<TEditor>(Designer, PropCount);
        }};
    return &editorClass;
}

// One entry of the editor registry: the editor class for properties of a
// type, optionally only of objects of a class and only of a property name.
struct TPropertyClassRec
{
    int Group = 0;
    TPropertyType PropertyType;
    QString PropertyName;
    const QMetaObject *ComponentClass = nullptr;
    const TPropertyEditorClass *EditorClass = nullptr;
};

// Enters an editor class at the front of the registry.
void AddPropertyEditorClass(const TPropertyType &PropertyType, const QMetaObject *ComponentClass,
                            const QString &PropertyName, const TPropertyEditorClass *EditorClass);
// The editor class for a property of Instance: the most specific entry of
// the registry, else the editor of the property's kind; nullptr for kinds
// that have none (such properties are not shown).
const TPropertyEditorClass *FindPropertyEditorClass(const QMetaProperty &PropInfo, const QObject *Instance);
// Disposes of every entry (at program end).
void ClearPropertyEditorClasses();
int PropertyEditorClassCount();

// Calls Proc once for every editor of the selection: one per property
// that every selected object has, of the kinds in Filter, that the editors
// can show for that many objects; Proc takes over the editor.
void CollectPropertyEditors(const TDesignerSelectionList &Selection, TTypeKinds Filter,
                            IPropEditorDesigner *Designer, const TGetPropEditProc &Proc);
