#pragma once

#include "designer/formdesign/PropertyTypes.h"

#include <QList>
#include <QMetaProperty>

class QObject;

// The published properties of one object whose kind is in a filter,
// sorted by name without regard to case. A component's objectName is its
// stored name and is listed as such; properties declared not designable
// are left out.
class TPropInfoList
{
public:
    TPropInfoList(const QObject *Instance, TTypeKinds Filter);

    int Count() const { return int(FList.size()); }
    QMetaProperty Get(int Index) const { return FList.at(Index); }
    // A property of the same name (without regard to case) and type.
    bool Contains(const QMetaProperty &P) const;
    void Delete(int Index) { FList.removeAt(Index); }
    // Keeps only the properties that List contains too.
    void Intersect(const TPropInfoList &List);

private:
    QList<QMetaProperty> FList;
};

// The name a property is listed and matched by ("Name" for a component's
// objectName).
QString PropertyName(const QMetaProperty &Property);
