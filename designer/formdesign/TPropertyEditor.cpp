/*
 * Supplies the shared behaviour of property editors: reading through the entry list, writing to
 * each live object, and default drawing and value cycling. The constructor only sizes the list, so
 * SetPropEntry has to fill each slot before values are read. Typed getters go through
 * GetVarValueAt and typed setters through SetVarValue, which is where the designer is told of a
 * change. The conversions take their type from the first entry, so the entries are expected to
 * share one property type.
 */
#include "designer/formdesign/TPropertyEditor.h"

#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPainter>
#include <QRect>

TPropertyEditor::TPropertyEditor(IPropEditorDesigner *ADesigner, int APropCount)
    : FDesigner(ADesigner)
    , FPropList(std::size_t(APropCount))
{
}

QString TPropertyEditor::GetName() const
{
    return QString::fromLatin1(GetPropInfo().name());
}

TPropertyAttributes TPropertyEditor::GetAttributes() const
{
    return paMultiSelect | paRevertable;
}

QString TPropertyEditor::GetValue() const
{
    return FormDesignTexts::UnknownValue;
}

void TPropertyEditor::GetProperties(const TGetPropEditProc &)
{
}

void TPropertyEditor::Edit()
{
    if (!AutoFill())
        return;
    QStringList values = GetValues();
    if (values.isEmpty())
        return;
    if (GetAttributes().testFlag(paSortList))
        values.sort(Qt::CaseInsensitive);
    const int current = values.indexOf(GetValue());
    // Wraps from the last value to the first, and a current value missing from the list also leads
    // to index 0. With the list False, True, the value True at index 1 leads to 0 and False leads
    // to 1.
    const int next = current < 0 || current == values.size() - 1 ? 0 : current + 1;
    SetValue(values.at(next));
}

void TPropertyEditor::SetValue(const QString &)
{
}

void TPropertyEditor::ListMeasureWidth(const QString &, const QFontMetrics &, int &) const
{
}

void TPropertyEditor::ListMeasureHeight(const QString &, const QFontMetrics &, int &) const
{
}

void TPropertyEditor::ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool) const
{
    Painter.drawText(Rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Value);
}

void TPropertyEditor::PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const
{
    ListDrawValue(GetVisualValue(), Painter, Rect, Selected);
}

void TPropertyEditor::SetPropEntry(int Index, QObject *AInstance, const QMetaProperty &APropInfo)
{
    FPropList.at(std::size_t(Index)) = TInstProp{AInstance, APropInfo};
}

QObject *TPropertyEditor::GetComponent(int Index) const
{
    // Gives null once the object is destroyed; an index outside the list throws std::out_of_range,
    // even index 0 when there are no entries.
    return FPropList.at(std::size_t(Index)).Instance;
}

QMetaProperty TPropertyEditor::GetPropInfo() const
{
    return FPropList.empty() ? QMetaProperty() : FPropList.front().PropInfo;
}

TPropertyType TPropertyEditor::GetPropType() const
{
    return PropertyTypeOf(GetPropInfo());
}

QString TPropertyEditor::GetVisualValue() const
{
    return AllEqual() ? GetValue() : QString();
}

bool TPropertyEditor::ValueAvailable() const
{
    try {
        // The results are dropped; the calls matter only for whether they throw.
        GetValue();
        AllEqual();
        return true;
    } catch (...) {
        return false;
    }
}

QString TPropertyEditor::GetPropTypeName() const
{
    const QMetaProperty info = GetPropInfo();
    if (info.metaType() == QMetaType::fromType<QStringList>())
        return QStringLiteral("TStrings");
    // Types with a meta-object show their class name, so a pointer type appears without the "*".
    if (const QMetaObject *meta = info.metaType().metaObject())
        return QString::fromLatin1(meta->className());
    return QString::fromLatin1(info.typeName());
}

QVariant TPropertyEditor::GetVarValue() const
{
    return GetVarValueAt(0);
}

QVariant TPropertyEditor::GetVarValueAt(int Index) const
{
    // A bad index or a destroyed object yields an invalid QVariant, which GetStrValueAt turns into
    // empty text and GetInt64ValueAt into 0.
    if (Index < 0 || Index >= PropCount())
        return QVariant();
    const TInstProp &entry = FPropList.at(std::size_t(Index));
    if (!entry.Instance)
        return QVariant();
    return entry.PropInfo.read(entry.Instance);
}

QString TPropertyEditor::GetStrValueAt(int Index) const
{
    return GetVarValueAt(Index).toString();
}

qint64 TPropertyEditor::GetOrdValueAt(int Index) const
{
    return OrdinalOf(GetPropInfo(), GetVarValueAt(Index));
}

qint64 TPropertyEditor::GetInt64ValueAt(int Index) const
{
    return GetVarValueAt(Index).toLongLong();
}

double TPropertyEditor::GetFloatValueAt(int Index) const
{
    return GetVarValueAt(Index).toDouble();
}

void TPropertyEditor::SetVarValue(const QVariant &Value)
{
    for (const TInstProp &entry : FPropList)
        if (entry.Instance)
            entry.PropInfo.write(entry.Instance, Value);
    // Runs once after the loop, so a write to several objects gives one notification.
    if (FDesigner)
        FDesigner->Modified();
}

void TPropertyEditor::SetStrValue(const QString &Value)
{
    SetVarValue(Value);
}

void TPropertyEditor::SetOrdValue(qint64 Value)
{
    SetVarValue(OrdinalValue(GetPropInfo(), Value));
}

void TPropertyEditor::SetInt64Value(qint64 Value)
{
    QVariant value(Value);
    // Turns the qint64 into the property's own type, such as int, before writing.
    value.convert(GetPropInfo().metaType());
    SetVarValue(value);
}

void TPropertyEditor::SetFloatValue(double Value)
{
    QVariant value(Value);
    value.convert(GetPropInfo().metaType());
    SetVarValue(value);
}
