/*
 * Converts ordinal properties between text and qint64 for integers, characters and enumerations.
 * The integer and character editors parse the text, call CheckRange and then write, so a rejected
 * text leaves the property untouched. The enumeration editor needs no range check, since it writes
 * only values found in Elements.
 */
#include "designer/formdesign/TOrdinalProperty.h"

#include "core/support/Exception.h"
#include "designer/formdesign/EPropertyError.h"
#include "designer/formdesign/FormDesignTexts.h"

#include <QMetaEnum>

namespace T = FormDesignTexts;

// Surrounding blanks are ignored. "$1F" gives 31, "-$10" gives -16 and "12" gives 12; empty text
// fails the conversion and throws.
qint64 ParsePropertyInteger(const QString &Text)
{
    const QString trimmed = Text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (trimmed.startsWith(u'$'))
        value = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QStringLiteral("-$")))
        value = -trimmed.mid(2).toLongLong(&ok, 16);
    else
        value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(T::NotAnInteger.arg(Text));
    return value;
}

bool TOrdinalProperty::AllEqual() const
{
    // Both no entries and a single one count as equal, unlike the base class, which requires
    // exactly one.
    if (PropCount() <= 1)
        return true;
    const qint64 first = GetOrdValue();
    for (int i = 1; i < PropCount(); ++i)
        if (GetOrdValueAt(i) != first)
            return false;
    return true;
}

void TOrdinalProperty::CheckRange(qint64 Value) const
{
    const TOrdinalBounds bounds = OrdinalBoundsOf(GetPropInfo());
    if (Value < bounds.Low || Value > bounds.High)
        throw EPropertyError(T::OutOfRange.arg(bounds.Low).arg(bounds.High));
}

QString TIntegerProperty::GetValue() const
{
    // The cast keeps the low 32 bits, so an ordinal of -1 shows as 4294967295.
    if (IsUnsignedType(GetPropInfo()))
        return QString::number(quint32(GetOrdValue()));
    return QString::number(GetOrdValue());
}

void TIntegerProperty::SetValue(const QString &Value)
{
    const qint64 value = ParsePropertyInteger(Value);
    CheckRange(value);
    SetOrdValue(value);
}

QString TCharProperty::GetValue() const
{
    const qint64 code = GetOrdValue();
    // Code 65 shows as "A", while a space shows as "#32" so that it stays visible.
    if (code > 32 && code < 128)
        return QString(QChar(char16_t(code)));
    return QStringLiteral("#%1").arg(code);
}

void TCharProperty::SetValue(const QString &Value)
{
    qint64 code = 0;
    // One character stands for itself, so a lone "#" gives 35. Longer text needs the "#" prefix,
    // and the rest may be hexadecimal: "#65" and "#$41" both give 65.
    if (Value.size() == 1)
        code = Value.at(0).unicode();
    else if (Value.size() > 1 && Value.at(0) == u'#')
        code = ParsePropertyInteger(Value.mid(1));
    else
        throw EPropertyError(T::InvalidPropertyValue);
    CheckRange(code);
    SetOrdValue(code);
}

TPropertyAttributes TEnumProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList | paRevertable;
}

QList<QPair<QString, qint64>> TEnumProperty::Elements() const
{
    const QMetaProperty info = GetPropInfo();
    // A property without an enumerator is treated as a Boolean.
    if (!info.isEnumType())
        return {{T::False, 0}, {T::True, 1}};
    QList<QPair<QString, qint64>> elements;
    const QMetaEnum enumerator = info.enumerator();
    for (int i = 0; i < enumerator.keyCount(); ++i)
        elements.append({QString::fromLatin1(enumerator.key(i)), enumerator.value(i)});
    return elements;
}

QString TEnumProperty::GetValue() const
{
    const qint64 value = GetOrdValue();
    const QList<QPair<QString, qint64>> elements = Elements();
    // When two names share a value, the first one in the list is shown.
    for (const auto &[name, ordinal] : elements)
        if (ordinal == value)
            return name;
    // A value beyond the range shows the last name.
    return elements.isEmpty() ? QString() : elements.last().first;
}

QStringList TEnumProperty::GetValues() const
{
    QStringList names;
    for (const auto &element : Elements())
        names.append(element.first);
    return names;
}

void TEnumProperty::SetValue(const QString &Value)
{
    for (const auto &[name, ordinal] : Elements()) {
        if (name.compare(Value, Qt::CaseInsensitive) == 0) {
            SetOrdValue(ordinal);
            return;
        }
    }
    throw EPropertyError(T::InvalidPropertyValue);
}
