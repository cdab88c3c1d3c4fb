#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

class QObject;

// The program-wide list of classes that stored texts may name: each stored
// class name with the factory that makes a fresh instance and the class's
// meta-object. Programs register their classes once at start, before any
// text is read; afterwards the registry is only read, from any thread.
class ClassRegistry
{
public:
    using Factory = QObject *(*)();

    struct Entry
    {
        QString name;
        const QMetaObject *metaObject = nullptr;
        Factory create = nullptr;
    };

    // Registers a class under its class name. Registering the same class
    // again does nothing; another class of the same name raises.
    static void registerClass(const QMetaObject *metaObject, Factory create);

    template<class T>
    static void registerClass()
    {
        registerClass(&T::staticMetaObject, []() -> QObject * { return new T; });
    }

    // The class of that name, compared without regard to case (class names
    // are Pascal identifiers); nullptr when none is registered.
    static const Entry *getClass(const QString &name);
    // The same, but an unknown name raises "Class <name> not found".
    static const Entry &findClass(const QString &name);
    // The entry of exactly this class; nullptr when it is not registered.
    static const Entry *entryOf(const QMetaObject *metaObject);

    // A fresh instance of the class, owned by the caller.
    static QObject *create(const QString &name);
};
