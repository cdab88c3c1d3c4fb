#pragma once

#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"

#include <QPointer>
#include <QString>

// One event handler: the handler name a component's event property names.
class TMethodItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(TComponent *Component READ Component WRITE SetComponent)
    Q_PROPERTY(QString EventName READ EventName WRITE SetEventName)
    Q_PROPERTY(QString ScriptMethod READ ScriptMethod WRITE SetScriptMethod)
    Q_PROPERTY(QString Parameters READ Parameters WRITE SetParameters)

public:
    Q_INVOKABLE explicit TMethodItem(QObject *parent = nullptr);

    TComponent *Component() const { return FComponent; }
    void SetComponent(TComponent *Value);
    QString EventName() const { return FEventName; }
    void SetEventName(const QString &Value) { FEventName = Value; }
    QString ScriptMethod() const { return FScriptMethod; }
    void SetScriptMethod(const QString &Value) { FScriptMethod = Value; }
    // The event's parameters: "Name: Type" joined by ";".
    QString Parameters() const { return FParameters; }
    void SetParameters(const QString &Value) { FParameters = Value; }
    // The component's name followed by the event name.
    QString DisplayName() const;

private:
    QPointer<TComponent> FComponent;
    QString FEventName;
    QString FScriptMethod;
    QString FParameters;
};

// The program's store of event-handler names: which handler each event of
// each component names. The entries of a component vanish when it is
// destroyed.
class TMethods : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TCollection *Events READ Events CONSTANT)

public:
    Q_INVOKABLE explicit TMethods(QObject *owner = nullptr);

    // The one store of the program, made on first use.
    static TMethods &Instance();

    TCollection *Events() const { return FEvents; }
    // The entry of that component and event (names without regard to
    // case); nullptr when there is none.
    TMethodItem *Find(const QObject *Component, const QString &EventName) const;
    TMethodItem *Add(TComponent *Component, const QString &EventName, const QString &ScriptMethod,
                     const QString &Parameters);
    void Remove(const QObject *Component, const QString &EventName);

private:
    void ComponentDestroyed(QObject *Component);

    TCollection *FEvents;
};
