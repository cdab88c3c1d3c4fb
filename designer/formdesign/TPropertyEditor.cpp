#include "designer/formdesign/TPropertyEditor.h"

#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"

#include <QMetaObject>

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
    const int next = current < 0 || current == values.size() - 1 ? 0 : current + 1;
    SetValue(values.at(next));
}

void TPropertyEditor::SetValue(const QString &)
{
}

void TPropertyEditor::SetPropEntry(int Index, QObject *AInstance, const QMetaProperty &APropInfo)
{
    FPropList.at(std::size_t(Index)) = TInstProp{AInstance, APropInfo};
}

QObject *TPropertyEditor::GetComponent(int Index) const
{
    return FPropList.at(std::size_t(Index)).Instance;
}

QMetaProperty TPropertyEditor::GetPropInfo() const
{
    return FPropList.empty() ? QMetaProperty() : FPropList.front().PropInfo;
}

QString TPropertyEditor::GetPropTypeName() const
{
    const QMetaProperty info = GetPropInfo();
    if (info.metaType() == QMetaType::fromType<QStringList>())
        return QStringLiteral("TStrings");
    if (const QMetaObject *meta = info.metaType().metaObject())
        return QString::fromLatin1(meta->className());
    return QString::fromLatin1(info.typeName());
}

QVariant TPropertyEditor::GetVarValue() const
{
    if (FPropList.empty() || !FPropList.front().Instance)
        return QVariant();
    return FPropList.front().PropInfo.read(FPropList.front().Instance);
}

void TPropertyEditor::SetVarValue(const QVariant &Value)
{
    for (const TInstProp &entry : FPropList)
        if (entry.Instance)
            entry.PropInfo.write(entry.Instance, Value);
    if (FDesigner)
        FDesigner->Modified();
}
