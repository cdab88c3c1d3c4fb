/*
 * Picks an editor class for a property and builds the editors for a selection of objects.
 * Registered entries live in one program-wide list, newest first; a lookup drops those that do not
 * match, keeps the most specific of the rest and falls back to an editor chosen by kind.
 * CollectPropertyEditors first tries each property on the first object alone, then intersects the
 * survivors with the properties of the other objects, and finally builds one editor spanning them
 * all. An editor has its entries set before it is initialised, and only then is it handed over.
 */
#include "designer/formdesign/PropertyEditorRegistry.h"

#include "designer/formdesign/TClassProperty.h"
#include "designer/formdesign/TFloatProperty.h"
#include "designer/formdesign/TMethodProperty.h"
#include "designer/formdesign/TOrdinalProperty.h"
#include "designer/formdesign/TPropInfoList.h"
#include "designer/formdesign/TSetProperty.h"
#include "designer/formdesign/TStringProperty.h"

#include <QMetaObject>

#include <list>

namespace {

// The list is created on first use, so entries can be added during static initialisation of other
// sources.
std::list<TPropertyClassRec> &registry()
{
    static std::list<TPropertyClassRec> entries;
    return entries;
}

bool typeMatches(const TPropertyType &Entry, const TPropertyType &Property)
{
    // A class entry also matches properties of descendant classes. If only one side has a class,
    // the comparison below fails, so named and class types never match each other.
    if (Entry.Class && Property.Class)
        return Property.Class->inherits(Entry.Class);
    return Entry == Property;
}

bool descends(const QMetaObject *Class, const QMetaObject *Ancestor)
{
    return Class && Ancestor && Class != Ancestor && Class->inherits(Ancestor);
}

// Whether Later beats Kept for a property of type PropType.
bool moreSpecific(const TPropertyClassRec &Later, const TPropertyClassRec &Kept, const TPropertyType &PropType)
{
    // Criteria run from strongest to weakest: a property name, then a component class, then the
    // exact type, then the narrower class. An entry for a property name alone therefore beats one
    // that gives only a component class.
    if (Later.PropertyName.isEmpty() != Kept.PropertyName.isEmpty())
        return !Later.PropertyName.isEmpty();
    if (bool(Later.ComponentClass) != bool(Kept.ComponentClass))
        return bool(Later.ComponentClass);
    if (Later.PropertyType == PropType && !(Kept.PropertyType == PropType))
        return true;
    // Either a narrower property class or a narrower component class is enough. When nothing
    // decides, the result is false and the entry already kept stays.
    return descends(Later.PropertyType.Class, Kept.PropertyType.Class)
           || descends(Later.ComponentClass, Kept.ComponentClass);
}

const TPropertyEditorClass *kindEditorClass(TTypeKind Kind)
{
    switch (Kind) {
    case tkInteger:
        return EditorClass<TIntegerProperty>("TIntegerProperty");
    case tkChar:
        return EditorClass<TCharProperty>("TCharProperty");
    case tkEnumeration:
        return EditorClass<TEnumProperty>("TEnumProperty");
    case tkFloat:
        return EditorClass<TFloatProperty>("TFloatProperty");
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return EditorClass<TStringProperty>("TStringProperty");
    case tkSet:
        return EditorClass<TSetProperty>("TSetProperty");
    case tkClass:
        return EditorClass<TClassProperty>("TClassProperty");
    case tkMethod:
        return EditorClass<TMethodProperty>("TMethodProperty");
    case tkWChar:
    case tkVariant:
        return EditorClass<TPropertyEditor>("TPropertyEditor");
    case tkInt64:
        return EditorClass<TInt64Property>("TInt64Property");
    // Records, pointers and the other kinds end here, and the null result takes the property out
    // of the collected list.
    default:
        return nullptr;
    }
}

// The editor of one property for one object, initialised; nullptr when
// the property has no editor.
std::unique_ptr<TPropertyEditor> editorFor(const QMetaProperty &Property, QObject *Instance,
                                           IPropEditorDesigner *Designer)
{
    const TPropertyEditorClass *editorClass = FindPropertyEditorClass(Property, Instance);
    if (!editorClass)
        return nullptr;
    std::unique_ptr<TPropertyEditor> editor = editorClass->Create(Designer, 1);
    editor->SetPropEntry(0, Instance, Property);
    editor->Initialize();
    return editor;
}

bool shownFor(const QMetaProperty &Property, const TPropertyEditor &Editor, int SelectionCount)
{
    if (!Property.isReadable())
        return false;
    // A read-only object property stays, since the object behind it can be changed without writing
    // the property itself.
    if (TypeKindOf(Property) != tkClass && !Property.isWritable())
        return false;
    if (SelectionCount > 1 && !Editor.GetAttributes().testFlag(paMultiSelect))
        return false;
    return Editor.ValueAvailable();
}

// Another object may declare the property in its own class, so it is looked up by name, ignoring
// case. An invalid property is returned when the name is absent.
QMetaProperty sameProperty(const TPropInfoList &List, const QMetaProperty &Property)
{
    for (int i = 0; i < List.Count(); ++i)
        if (PropertyName(List.Get(i)).compare(PropertyName(Property), Qt::CaseInsensitive) == 0)
            return List.Get(i);
    return {};
}

} // namespace

void AddPropertyEditorClass(const TPropertyType &PropertyType, const QMetaObject *ComponentClass,
                            const QString &PropertyName, const TPropertyEditorClass *EditorClass)
{
    // Entering at the front means the newest entry is visited first and so wins between equally
    // specific ones.
    registry().push_front({0, PropertyType, PropertyName, ComponentClass, EditorClass});
}

const TPropertyEditorClass *FindPropertyEditorClass(const QMetaProperty &PropInfo, const QObject *Instance)
{
    const TPropertyType propType = PropertyTypeOf(PropInfo);
    const QString name = PropertyName(PropInfo);
    const TPropertyClassRec *kept = nullptr;
    for (const TPropertyClassRec &entry : registry()) {
        if (!typeMatches(entry.PropertyType, propType))
            continue;
        // Without an instance, entries bound to a component class cannot match.
        if (entry.ComponentClass && !(Instance && Instance->metaObject()->inherits(entry.ComponentClass)))
            continue;
        if (!entry.PropertyName.isEmpty() && entry.PropertyName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!kept || moreSpecific(entry, *kept, propType))
            kept = &entry;
    }
    return kept ? kept->EditorClass : kindEditorClass(TypeKindOf(PropInfo));
}

void ClearPropertyEditorClasses()
{
    // The entries only point to their editor classes, which are not destroyed here; later lookups
    // fall back to the editor of the kind.
    registry().clear();
}

int PropertyEditorClassCount()
{
    return int(registry().size());
}

void CollectPropertyEditors(const TDesignerSelectionList &Selection, TTypeKinds Filter,
                            IPropEditorDesigner *Designer, const TGetPropEditProc &Proc)
{
    if (Selection.Count() == 0 || !Selection.Get(0))
        return;
    QObject *first = Selection.Get(0);
    TPropInfoList candidates(first, Filter);
    // Going backwards keeps the indexes still to be visited valid after a deletion.
    for (int i = candidates.Count() - 1; i >= 0; --i) {
        // This editor covers one object and serves only as a probe; the one passed to Proc is
        // created below for the full count.
        const std::unique_ptr<TPropertyEditor> editor = editorFor(candidates.Get(i), first, Designer);
        if (!editor || !shownFor(candidates.Get(i), *editor, Selection.Count()))
            candidates.Delete(i);
    }
    QList<TPropInfoList> lists;
    for (int s = 1; s < Selection.Count(); ++s) {
        // One null object yields no editors at all, and no call to Proc has been made by this
        // point.
        if (!Selection.Get(s))
            return;
        lists.append(TPropInfoList(Selection.Get(s), Filter));
        candidates.Intersect(lists.last());
    }
    for (int i = 0; i < candidates.Count(); ++i) {
        const QMetaProperty property = candidates.Get(i);
        // Not null here: the first pass removed every property for which the same lookup found
        // nothing.
        const TPropertyEditorClass *editorClass = FindPropertyEditorClass(property, first);
        std::unique_ptr<TPropertyEditor> editor = editorClass->Create(Designer, Selection.Count());
        editor->SetPropEntry(0, first, property);
        bool fits = true;
        for (int s = 1; s < Selection.Count() && fits; ++s) {
            QObject *object = Selection.Get(s);
            // The lists start with the second object, so object s uses list s - 1.
            const QMetaProperty own = sameProperty(lists.at(s - 1), property);
            // Objects of the first one's class resolve to the same editor class and skip the
            // lookup. For others a different result, for example from an entry bound to their
            // component class, drops the property from the whole selection.
            if (object->metaObject() != first->metaObject()
                && FindPropertyEditorClass(own, object) != editorClass)
                fits = false;
            else
                editor->SetPropEntry(s, object, own);
        }
        if (!fits)
            continue;
        editor->Initialize();
        // Asked again because the probe knew only the first object, while this editor holds them
        // all.
        if (editor->ValueAvailable())
            Proc(std::move(editor));
    }
}
