/*
 * Edits a variable's value as a text and a type. The two boxes together make one value, so they
 * are not bound to properties: loading splits the value into both, and saving joins them again.
 */
#include "designer/editors/TEditorFormVariable.h"

#include "actions/TVariableAction.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TypedValue.h"

#include <QComboBox>
#include <QLineEdit>

TEditorFormVariable::TEditorFormVariable(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    AddSection(SectionValue);
    eValue = new QLineEdit(Page());
    eValue->setObjectName(QStringLiteral("eValue"));
    eValue->setProperty("Tag", 100);
    GetEditorsPopup().Attach(eValue);
    AddRow(LabelValue, eValue);
    eValueType = new QComboBox(Page());
    eValueType->setObjectName(QStringLiteral("eValueType"));
    // The list index is cast to TypedValue::Type on saving, so ValueTypes must keep the order of
    // that enum.
    eValueType->addItems(ValueTypes);
    AddRow(LabelValueType, eValueType);
    EndPage();
}

void TEditorFormVariable::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // Kept because the conversion on saving takes the loaded value along with the text and type.
    m_loadedValue = static_cast<TVariableAction *>(Action)->Value();
    eValueType->setCurrentIndex(TypedValue::TypeOf(m_loadedValue));
    eValue->setText(TypedValue::TextOf(m_loadedValue));
}

void TEditorFormVariable::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    static_cast<TVariableAction *>(Action)->SetValueSetting(TypedValue::FromText(
        eValue->text(), static_cast<TypedValue::Type>(eValueType->currentIndex()), m_loadedValue));
}
