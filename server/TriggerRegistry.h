#pragma once

#include "platform/streaming/ClassRegistry.h"

#include <QList>
#include <QString>

class TJuxtornTrigger;

// A kind of trigger: its class (a TJuxtornTrigger descendant) and, in the
// console, the class of its editor form.
struct TRegisteredJuxScriptTrigger
{
    const QMetaObject *TriggerClass = nullptr;
    const QMetaObject *EditorClass = nullptr;
    QString Description; // the class's GetTriggerDescription: the key
};

// The registry of trigger kinds, sorted by description (the order in which
// the console lists them). Programs register their kinds once at start.
namespace TriggerRegistry {

// The entries in registry order.
QList<TRegisteredJuxScriptTrigger> entries();

void insert(const TRegisteredJuxScriptTrigger &entry);

// Forgets the kind of that class (tests that registered kinds of their
// own); an entry handed out before stays valid.
void remove(const QMetaObject *TriggerClass);

} // namespace TriggerRegistry

// Makes the trigger class known to the streaming system (so trigger files
// can name it) and enters it in the registry under its description.
template<class T>
void RegisterJuxScriptTrigger(const QMetaObject *EditorClass = nullptr)
{
    ClassRegistry::registerClass<T>();
    TriggerRegistry::insert({&T::staticMetaObject, EditorClass, T().GetTriggerDescription()});
}

// The first entry, in registry order, whose class the trigger is an
// instance of (or of a class derived from it); null when none.
const TRegisteredJuxScriptTrigger *FindRegisteredTrigger(const TJuxtornTrigger *Trigger);
