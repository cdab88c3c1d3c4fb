/*
 * Edits a reference to a component through its name. The designer translates between names and
 * components in both directions, so without one the value text and the list are empty and a name
 * can't be set, though the reference can still be cleared.
 */
#include "designer/formdesign/TComponentProperty.h"

#include "designer/formdesign/EPropertyError.h"
#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"

#include <QGuiApplication>

TPropertyAttributes TComponentProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList | paRevertable;
}

QString TComponentProperty::GetValue() const
{
    QObject *component = GetVarValue().value<QObject *>();
    return Designer() && component ? Designer()->GetComponentName(component) : QString();
}

QStringList TComponentProperty::GetValues() const
{
    QStringList names;
    // The callback fills a local list by reference, so it may only be called before
    // GetComponentNames returns.
    if (Designer())
        Designer()->GetComponentNames(GetPropType().Class,
                                      [&names](const QString &Name) { names.append(Name); });
    return names;
}

void TComponentProperty::SetValue(const QString &Value)
{
    const QMetaType type = GetPropInfo().metaType();
    if (Value.isEmpty()) {
        // A null source pointer makes QVariant build the type's default value, here a null
        // reference of the property's own pointer type.
        SetVarValue(QVariant(type, nullptr));
        return;
    }
    QObject *component = Designer() ? Designer()->GetComponent(Value) : nullptr;
    if (!component || !component->metaObject()->inherits(type.metaObject()))
        throw EPropertyError(FormDesignTexts::InvalidPropertyValue);
    // The variant copies the pointer itself as the property's type without converting it, so the
    // class check above must come first.
    SetVarValue(QVariant(type, &component));
}

void TComponentProperty::Edit()
{
    QObject *component = GetVarValue().value<QObject *>();
    const bool ctrlClick = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)
                           && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (ctrlClick && component && Designer())
        Designer()->SelectComponent(component);
    else
        TPropertyEditor::Edit();
}
