#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>

#include <optional>

// The published properties of a stored class as the text form sees them:
// the Q_PROPERTYs of the class in declaration order, base class first
// (QObject's own left out). A property that a derived class declares again
// under the same name is listed once, at the base class's place, with the
// derived class's definition.
//
// Whether a property is written: a property declared STORED false is never
// written; one named in the class info "AlwaysStored" (names separated by
// commas or blanks; base classes' lists count too) is always written; any
// other is written when its value differs from a freshly made object's:
//
//     Q_CLASSINFO("AlwaysStored", "LogActions, LogTimes, Mockup")
//
// A property that is stored only in some states of its object names the
// state by an invokable method "<Name>Stored" answering a bool:
//
//     Q_INVOKABLE bool PageWidthStored() const;
class PublishedProperties
{
public:
    enum Kind {
        Scalar,     // a value PropertyValues converts
        Strings,    // QStringList, stored as "Name.Strings = ( ... )"
        Reference,  // pointer to a TComponent: stored by name
        Collection, // pointer to a TCollection: stored as "< item ... end >"
        Nested,     // pointer to any other QObject: its properties, dotted
        Record,     // a Q_GADGET value: its properties, dotted
        Unsupported
    };

    static QList<QMetaProperty> of(const QMetaObject *metaObject);
    // The property of that name, compared without regard to case.
    static std::optional<QMetaProperty> find(const QMetaObject *metaObject, QStringView name);
    static bool isAlwaysStored(const QMetaObject *metaObject, const QMetaProperty &property);
    // False when the object's "<Name>Stored" method says the property is not
    // stored in its present state; true without such a method.
    static bool isStoredIn(const QObject *object, const QMetaProperty &property);
    static Kind kindOf(const QMetaProperty &property);
};
