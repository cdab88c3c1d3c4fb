/*
 * Expands an object property into child rows by gathering the object held by each edited object
 * and collecting property editors for them as one selection.
 */
#include "designer/formdesign/TClassProperty.h"

#include "designer/formdesign/PropertyEditorRegistry.h"

TPropertyAttributes TClassProperty::GetAttributes() const
{
    return paSubProperties | paMultiSelect | paReadOnly;
}

QString TClassProperty::GetValue() const
{
    return u'(' + GetPropTypeName() + u')';
}

QList<QObject *> TClassProperty::HeldObjects() const
{
    QList<QObject *> held;
    for (int i = 0; i < PropCount(); ++i) {
        // A single null reference empties the whole list, so GetProperties then adds no child
        // rows.
        QObject *object = GetVarValueAt(i).value<QObject *>();
        if (!object)
            return {};
        held.append(object);
    }
    return held;
}

void TClassProperty::GetProperties(const TGetPropEditProc &Proc)
{
    const QList<QObject *> held = HeldObjects();
    if (held.isEmpty())
        return;
    CollectPropertyEditors(TDesignerSelectionList(held), tkProperties, Designer(), Proc);
}
