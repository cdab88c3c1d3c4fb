/*
 * Ties the entries of a combo box to the values of an enumeration property by name. AddKind stores
 * a value name with each caption; LoadFrom and SaveTo look the property up through the meta-object
 * and turn names into numbers with valueOf. Entries must be added before LoadFrom, which selects
 * among those present.
 */
#include "designer/editors/ServiceKindList.h"

#include "core/support/Exception.h"

#include <QMetaEnum>
#include <QMetaProperty>

namespace {

QMetaProperty enumPropertyOf(const QObject *action, const char *property)
{
    const QMetaObject *meta = action->metaObject();
    const QMetaProperty found = meta->property(meta->indexOfProperty(property));
    // A missing property gives index -1 and so an invalid QMetaProperty, which fails here like a
    // property of another type.
    if (!found.isValid() || !found.isEnumType())
        throw Exception(QStringLiteral("%1 has no enumeration property %2")
                            .arg(QString::fromLatin1(meta->className()), QString::fromLatin1(property)));
    return found;
}

// The value of a name of the property's enumeration; an unknown name is a
// fault of the editor's list.
int valueOf(const QMetaProperty &property, const QString &valueName)
{
    // keyToValue returns -1 for an unknown name, which could also be a real value, so the flag is
    // needed to tell them apart.
    bool known = false;
    const int value = property.enumerator().keyToValue(valueName.toLatin1().constData(), &known);
    if (!known)
        throw Exception(QStringLiteral("%1 has no value %2")
                            .arg(QString::fromLatin1(property.enumerator().name()), valueName));
    return value;
}

} // namespace

ServiceKindList::ServiceKindList(QWidget *parent)
    : QComboBox(parent)
{
}

void ServiceKindList::AddKind(const QString &caption, const QString &valueName)
{
    addItem(caption, valueName);
}

QString ServiceKindList::SelectedValueName() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void ServiceKindList::LoadFrom(const QObject *action, const char *property)
{
    const QMetaProperty kind = enumPropertyOf(action, property);
    const int stored = kind.read(action).toInt();
    // With no entries the index stays at -1, and SaveTo then leaves the property alone.
    int selected = count() > 0 ? 0 : -1;
    for (int i = 0; i < count(); ++i) {
        if (valueOf(kind, itemData(i).toString()) == stored) {
            selected = i;
            break;
        }
    }
    setCurrentIndex(selected);
}

void ServiceKindList::SaveTo(QObject *action, const char *property) const
{
    if (currentIndex() < 0)
        return;
    const QMetaProperty kind = enumPropertyOf(action, property);
    kind.write(action, valueOf(kind, SelectedValueName()));
}
