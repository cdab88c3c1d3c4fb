/*
 * Edits strings, component names and 64-bit integers. Values pass through the base class's typed
 * getters and setters, while TComponentNameProperty adds its checks before handing over to
 * TStringProperty::SetValue, and TInt64Property parses its text with ParsePropertyInteger. A
 * failed check or parse throws before the write.
 */
#include "designer/formdesign/TStringProperty.h"

#include "designer/formdesign/EPropertyError.h"
#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/formdesign/TOrdinalProperty.h"

#include <QRegularExpression>

bool TStringProperty::AllEqual() const
{
    for (int i = 1; i < PropCount(); ++i)
        if (GetStrValueAt(i) != GetStrValue())
            return false;
    return true;
}

QString TStringProperty::GetValue() const
{
    return GetStrValue();
}

void TStringProperty::SetValue(const QString &Value)
{
    SetStrValue(Value);
}

TPropertyAttributes TCaptionProperty::GetAttributes() const
{
    return paMultiSelect | paAutoUpdate | paRevertable;
}

QString TComponentNameProperty::GetName() const
{
    const QString name = TStringProperty::GetName();
    return name == QLatin1String("objectName") ? QStringLiteral("Name") : name;
}

void TComponentNameProperty::SetValue(const QString &Value)
{
    // Accepts "Button1" and "_x" but not "1Button" or empty text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(Value).hasMatch())
        throw EPropertyError(FormDesignTexts::NotAComponentName.arg(Value));
    QObject *named = Designer() ? Designer()->GetComponent(Value) : nullptr;
    // Finding the edited component itself is no clash, so setting a name it already has passes.
    if (named && named != GetComponent(0))
        throw EPropertyError(FormDesignTexts::ComponentNameTaken.arg(Value));
    TStringProperty::SetValue(Value);
}

bool TInt64Property::AllEqual() const
{
    for (int i = 1; i < PropCount(); ++i)
        if (GetInt64ValueAt(i) != GetInt64Value())
            return false;
    return true;
}

QString TInt64Property::GetValue() const
{
    // Read as signed, a value above 9223372036854775807 would show as negative.
    if (GetPropInfo().metaType().id() == QMetaType::ULongLong)
        return QString::number(GetVarValue().toULongLong());
    return QString::number(GetInt64Value());
}

void TInt64Property::SetValue(const QString &Value)
{
    SetInt64Value(ParsePropertyInteger(Value));
}
