/*
 * Keeps a collection of handler entries, looked up by component pointer and event name. Add hooks
 * the component's destroyed signal, which leads to ComponentDestroyed dropping the entries of that
 * component. The collection's factory makes TMethodItem objects, which is what the static casts
 * rely on.
 */
#include "designer/formdesign/TMethods.h"

#include <memory>

TMethodItem::TMethodItem(QObject *parent)
    : TCollectionItem(parent)
{
}

void TMethodItem::SetComponent(TComponent *Value)
{
    FComponent = Value;
}

QString TMethodItem::DisplayName() const
{
    return (FComponent ? FComponent->objectName() : QString()) + FEventName;
}

TMethods::TMethods(QObject *owner)
    : TComponent(owner)
    , FEvents(new TCollection([] { return new TMethodItem; }, this))
{
}

TMethods &TMethods::Instance()
{
    static const std::unique_ptr<TMethods> methods = std::make_unique<TMethods>();
    return *methods;
}

TMethodItem *TMethods::Find(const QObject *Component, const QString &EventName) const
{
    // A linear search returns the first match, so with duplicates the later entries stay hidden.
    for (TCollectionItem *item : FEvents->items()) {
        auto *method = static_cast<TMethodItem *>(item);
        if (method->Component() == Component && method->EventName().compare(EventName, Qt::CaseInsensitive) == 0)
            return method;
    }
    return nullptr;
}

TMethodItem *TMethods::Add(TComponent *Component, const QString &EventName, const QString &ScriptMethod,
                           const QString &Parameters)
{
    auto *method = static_cast<TMethodItem *>(FEvents->add());
    method->SetComponent(Component);
    method->SetEventName(EventName);
    method->SetScriptMethod(ScriptMethod);
    method->SetParameters(Parameters);
    // A component with several events reaches this line repeatedly; the unique connection keeps it
    // at one call per destruction.
    if (Component)
        connect(Component, &QObject::destroyed, this, &TMethods::ComponentDestroyed, Qt::UniqueConnection);
    return method;
}

void TMethods::Remove(const QObject *Component, const QString &EventName)
{
    if (TMethodItem *method = Find(Component, EventName))
        FEvents->remove(method->index());
}

void TMethods::ComponentDestroyed(QObject *Component)
{
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int i = FEvents->count() - 1; i >= 0; --i) {
        auto *method = static_cast<TMethodItem *>(FEvents->item(i));
        // The pointer is already cleared when the component is gone.
        if (!method->Component() || method->Component() == Component)
            FEvents->remove(i);
    }
}
