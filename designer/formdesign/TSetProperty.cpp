/*
 * Shows a flag property as a bracketed list and edits it through child rows. TSetProperty's own
 * text is read-only; GetProperties hands Proc one TSetElementProperty per enumerator key, and each
 * of those turns its bits on or off in the edited objects. Both classes decide membership with the
 * same contains helper, so the list and the rows agree.
 */
#include "designer/formdesign/TSetProperty.h"

#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"

#include <QMetaEnum>

namespace T = FormDesignTexts;

namespace {

bool contains(qint64 Set, qint64 Element)
{
    // An element of several bits is contained only when all of them are set: 5 contains 4 but not
    // 6, since 5 & 6 is 4. A zero element is ruled out, as the mask test alone would pass for any
    // set.
    return Element != 0 && (Set & Element) == Element;
}

} // namespace

TPropertyAttributes TSetProperty::GetAttributes() const
{
    return paMultiSelect | paSubProperties | paReadOnly | paRevertable;
}

QString TSetProperty::GetValue() const
{
    const qint64 value = GetOrdValue();
    const QMetaEnum enumerator = GetPropInfo().enumerator();
    QStringList names;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        if (contains(value, enumerator.value(i)))
            names.append(QString::fromLatin1(enumerator.key(i)));
    return u'[' + names.join(u',') + u']';
}

void TSetProperty::GetProperties(const TGetPropEditProc &Proc)
{
    const QMetaEnum enumerator = GetPropInfo().enumerator();
    for (int i = 0; i < enumerator.keyCount(); ++i)
        Proc(std::make_unique<TSetElementProperty>(*this, QString::fromLatin1(enumerator.key(i)),
                                                   enumerator.value(i)));
}

TSetElementProperty::TSetElementProperty(const TPropertyEditor &Parent, const QString &ElementName,
                                         qint64 ElementValue)
    : TNestedProperty(Parent)
    , FName(ElementName)
    , FElement(ElementValue)
{
}

TPropertyAttributes TSetElementProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList;
}

bool TSetElementProperty::ContainedAt(int Index) const
{
    return contains(GetOrdValueAt(Index), FElement);
}

QString TSetElementProperty::GetValue() const
{
    return ContainedAt(0) ? T::True : T::False;
}

QStringList TSetElementProperty::GetValues() const
{
    return {T::False, T::True};
}

bool TSetElementProperty::AllEqual() const
{
    for (int i = 1; i < PropCount(); ++i)
        if (ContainedAt(i) != ContainedAt(0))
            return false;
    return true;
}

// SetOrdValue would write one value into every object, so the sets are read and written one by one
// here and Modified is reported at the end.
void TSetElementProperty::SetValue(const QString &Value)
{
    const bool include = Value.compare(T::True, Qt::CaseInsensitive) == 0;
    // Each object keeps its other elements.
    for (int i = 0; i < PropCount(); ++i) {
        QObject *instance = GetComponent(i);
        if (!instance)
            continue;
        const qint64 set = GetOrdValueAt(i);
        // Starting from 5, adding element 2 gives 7 and removing element 4 gives 1.
        const qint64 changed = include ? set | FElement : set & ~FElement;
        GetPropInfo().write(instance, OrdinalValue(GetPropInfo(), changed));
    }
    if (Designer())
        Designer()->Modified();
}
