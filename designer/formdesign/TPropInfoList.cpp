/*
 * Collects an object's properties for display and narrows them to those shared with another
 * object. The constructor filters candidates by designability and kind and then sorts; Intersect
 * uses Contains to drop what the other list lacks. PropertyName supplies the name for both sorting
 * and matching, so the two agree on "Name" for objectName.
 */
#include "designer/formdesign/TPropInfoList.h"

#include "platform/streaming/Component.h"
#include "platform/streaming/PublishedProperties.h"

#include <algorithm>

QString PropertyName(const QMetaProperty &Property)
{
    // The check on the declaring class leaves an objectName declared by another class under its
    // own name.
    if (Property.enclosingMetaObject() == &QObject::staticMetaObject
        && qstrcmp(Property.name(), "objectName") == 0)
        return QStringLiteral("Name");
    return QString::fromLatin1(Property.name());
}

TPropInfoList::TPropInfoList(const QObject *Instance, TTypeKinds Filter)
{
    const QMetaObject *meta = Instance->metaObject();
    QList<QMetaProperty> candidates;
    if (qobject_cast<const TComponent *>(Instance))
        candidates.append(QObject::staticMetaObject.property(QObject::staticMetaObject.indexOfProperty("objectName")));
    candidates += PublishedProperties::of(meta);
    for (const QMetaProperty &property : std::as_const(candidates)) {
        if (!property.isDesignable() || !Filter.testFlag(TypeKindOf(property)))
            continue;
        FList.append(property);
    }
    std::stable_sort(FList.begin(), FList.end(), [](const QMetaProperty &a, const QMetaProperty &b) {
        return PropertyName(a).compare(PropertyName(b), Qt::CaseInsensitive) < 0;
    });
}

bool TPropInfoList::Contains(const QMetaProperty &P) const
{
    return std::any_of(FList.begin(), FList.end(), [&P](const QMetaProperty &own) {
        return PropertyName(own).compare(PropertyName(P), Qt::CaseInsensitive) == 0
               && PropertyTypeOf(own) == PropertyTypeOf(P);
    });
}

void TPropInfoList::Intersect(const TPropInfoList &List)
{
    // Going backwards, a removal shifts only entries already checked.
    for (int i = Count() - 1; i >= 0; --i)
        if (!List.Contains(FList.at(i)))
            FList.removeAt(i);
}
