/*
 * Builds one page of rows bound to the action and keeps the two range boxes enabled only while the
 * chosen operator uses them. The same check runs on each change of the operator and once after
 * loading.
 */
#include "designer/editors/TEditorFormOperation.h"

#include "actions/TOperationAction.h"
#include "designer/editors/EditorTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TEditorFormOperation::TEditorFormOperation(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    AddSection(SectionValue);
    AddTextBox(QStringLiteral("eValue1"), LabelValue1, QStringLiteral("Value1"));
    eOperator = AddList(QStringLiteral("eOperator"), LabelOperator, QStringLiteral("Operation"), Operations);
    AddTextBox(QStringLiteral("eValue2"), LabelValue2, QStringLiteral("Value2"));
    eFrom = AddIntegerBox(QStringLiteral("eFrom"), LabelFrom, QStringLiteral("CopyStart"));
    eTo = AddIntegerBox(QStringLiteral("eTo"), LabelTo, QStringLiteral("CopyEnd"));
    AddResultTargetList(QStringLiteral("eResultTo"), LabelAssignResultTo);
    EndPage();
    connect(eOperator, &QComboBox::currentIndexChanged, this, &TEditorFormOperation::eOperatorChange);
}

void TEditorFormOperation::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // The signal stays silent when the loaded operator is the one already shown, so the state is
    // set here too.
    eOperatorChange();
}

void TEditorFormOperation::eOperatorChange()
{
    // The list position is compared with TOperationAction's constants, so Operations must follow
    // their order.
    const int operation = eOperator->currentIndex();
    const bool range = operation == TOperationAction::opTextDelete || operation == TOperationAction::opTextCopy;
    for (QWidget *control : {static_cast<QWidget *>(eFrom), static_cast<QWidget *>(eTo)}) {
        control->setEnabled(range);
        if (QLabel *label = LabelOf(control))
            label->setEnabled(range);
    }
}
