/*
 * Edits an event property by keeping its handler name in TMethods. Reading looks up the entry for
 * the first object and the property's name; writing swaps that entry and has the designer create
 * the method if needed. Edit builds on both, so it can name, create and show a handler in one go.
 */
#include "designer/formdesign/TMethodProperty.h"

#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/formdesign/TMethods.h"

TPropertyAttributes TMethodProperty::GetAttributes() const
{
    return paValueList | paSortList | paRevertable;
}

QByteArray TMethodProperty::EventType() const
{
    return GetPropType().Name;
}

QString TMethodProperty::GetValue() const
{
    const TMethodItem *method = TMethods::Instance().Find(GetComponent(0), GetName());
    return method ? method->ScriptMethod() : QString();
}

QStringList TMethodProperty::GetValues() const
{
    QStringList names;
    // The callback fills a local list by reference, so GetMethods has to call it before returning.
    if (Designer())
        Designer()->GetMethods(EventType(), [&names](const QString &Name) { names.append(Name); });
    return names;
}

void TMethodProperty::SetValue(const QString &Value)
{
    TMethods &methods = TMethods::Instance();
    QObject *instance = GetComponent(0);
    // Add appends without looking for an existing entry, so the old one goes first; otherwise Find
    // would keep returning it.
    methods.Remove(instance, GetName());
    if (Value.isEmpty())
        return;
    const bool exists = Designer() && Designer()->MethodExists(Value);
    methods.Add(qobject_cast<TComponent *>(instance), GetName(), Value,
                MethodTypeParameters(EventType()).value_or(QString()));
    if (!exists && Designer()) {
        Designer()->CreateMethod(Value, EventType());
        Designer()->ShowMethod(Value);
    }
}

void TMethodProperty::Edit()
{
    QString value = GetValue();
    if (value.isEmpty()) {
        QString owner = GetComponent(0) ? GetComponent(0)->objectName() : QString();
        // An object named "Items[0]" with the event "OnClick" gets the handler "Items0Click".
        owner.remove(u'.').remove(u'[').remove(u']');
        QString event = GetName();
        if (event.startsWith(QLatin1String("On"), Qt::CaseInsensitive))
            event = event.mid(2);
        value = owner + event;
        SetValue(value);
    }
    if (Designer())
        Designer()->ShowMethod(value);
}
