/*
 * Edits an expression, the target that receives its result and a typed default value. The
 * expression box is bound to its property by name, while the target and the default are plain
 * widgets that LoadFromAction and SaveToAction copy by hand. Button1Click fills the read-only
 * target box from a chooser that offers the entries of ResultTargetItems.
 */
#include "designer/editors/TEditorFormExpression.h"

#include "actions/TExpressionAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/ResultTargets.h"
#include "designer/editors/TypedValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TEditorFormExpression::TEditorFormExpression(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    AddSection(SectionExpression);
    eExpression = AddExpressionBox(QStringLiteral("eExpression"), LabelExpression, QStringLiteral("Expression"), true);

    // The box and its button share one wrapper widget, so that AddRow can place them as a single
    // field.
    auto *target = new QWidget(Page());
    target->setObjectName(QStringLiteral("pnlResultTo"));
    auto *layout = new QHBoxLayout(target);
    layout->setContentsMargins(0, 0, 0, 0);
    eResultTo = new QLineEdit(target);
    eResultTo->setObjectName(QStringLiteral("eResultTo"));
    eResultTo->setReadOnly(true);
    eResultTo->setProperty("Tag", 100);
    GetEditorsPopup().Attach(eResultTo);
    auto *button = new QPushButton(EditorTexts::Browse, target);
    button->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(eResultTo, 1);
    layout->addWidget(button);
    AddRow(LabelAssignResultTo, target);

    eValue = new QLineEdit(Page());
    eValue->setObjectName(QStringLiteral("eValue"));
    eValue->setProperty("Tag", 100);
    GetEditorsPopup().Attach(eValue);
    AddRow(LabelDefaultValue, eValue);
    eValueType = new QComboBox(Page());
    eValueType->setObjectName(QStringLiteral("eValueType"));
    eValueType->addItems(ValueTypes);
    AddRow(LabelDefaultValueType, eValueType);
    EndPage();
    connect(button, &QPushButton::clicked, this, &TEditorFormExpression::Button1Click);
}

void TEditorFormExpression::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // The cast is unchecked, so this editor may only be opened on a TExpressionAction;
    // SaveToAction relies on the same.
    auto *action = static_cast<TExpressionAction *>(Action);
    // An empty target is shown as ResultThis, and saving writes back the text shown, not the empty
    // string.
    eResultTo->setText(action->AssignResultTo.isEmpty() ? EditorTexts::Flow::ResultThis : action->AssignResultTo);
    // Kept because FromText takes the loaded value as well when the default is saved.
    m_loadedDefault = action->DefaultValue;
    // The combo index is used directly as TypedValue::Type here and on saving, so the order of
    // ValueTypes must match that enum.
    eValueType->setCurrentIndex(TypedValue::TypeOf(m_loadedDefault));
    eValue->setText(TypedValue::TextOf(m_loadedDefault));
}

void TEditorFormExpression::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    auto *action = static_cast<TExpressionAction *>(Action);
    action->AssignResultTo = eResultTo->text();
    action->DefaultValue = TypedValue::FromText(
        eValue->text(), static_cast<TypedValue::Type>(eValueType->currentIndex()), m_loadedDefault);
}

QList<TFindActionForm::Item1> TEditorFormExpression::ResultTargetItems() const
{
    // Entries that name no action carry a null pointer.
    QList<TFindActionForm::Item1> items{{EditorTexts::Flow::ResultThis, nullptr}};
    QStringList system;
    TJuxtornScript::GetSystemWriteVariables(system);
    for (const QString &name : std::as_const(system))
        items.append({name, nullptr});
    for (TJuxScriptAction *action : ResultTargets::ValueActions(Script(), Action))
        items.append({action->objectName(), action});
    return items;
}

void TEditorFormExpression::Button1Click()
{
    TFindActionForm form(Script(), eResultTo);
    const QPoint origin = eResultTo->mapToGlobal(QPoint(0, 0));
    // Places the chooser directly under the box: an origin of (200, 300) and a height of 24 give
    // (200, 324). If either coordinate is -1, PlaceAt is skipped.
    if (origin.x() != -1 && origin.y() != -1)
        form.PlaceAt(QPoint(origin.x(), origin.y() + eResultTo->height()));
    form.Items1 = ResultTargetItems();
    form.UseOnlyListBox1 = true;
    if (form.exec() == QDialog::Accepted)
        eResultTo->setText(form.SelectedItem1());
}
