/*
 * Asks for a JSON path together with either a variable name or a value and its type. The
 * constructor lays out the controls of both uses and leaves the reading set visible; SetForWrite
 * swaps the sets. The caller fills Action, RequiredPath and SelectArray before the dialog runs,
 * since the path chooser receives them from here. The path box can be typed into or filled by the
 * chooser, and either way OkClick checks it before accepting.
 */
#include "designer/editors/TDefineJsonValueForm.h"

#include "actions/TJsonObjectAction.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/DefineValueChecks.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TSelectJsonPathForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TDefineJsonValueForm::TDefineJsonValueForm(QWidget *parent)
    : QDialog(parent)
    , ePath(new QLineEdit(this))
    , btnPath(new QPushButton(EditorTexts::Browse, this))
    , lblValue(new QLabel(EditorTexts::LabelValue, this))
    , eValue(new QLineEdit(this))
    , lblValueType(new QLabel(EditorTexts::LabelValueType, this))
    , eValueType(new QComboBox(this))
    , lblVarName(new QLabel(EditorTexts::LabelVariableName, this))
    , eVarName(new QLineEdit(this))
{
    setWindowTitle(EditorTexts::DefineJsonValueCaption);
    ePath->setObjectName(QStringLiteral("ePath"));
    btnPath->setObjectName(QStringLiteral("btnPath"));
    eValue->setObjectName(QStringLiteral("eValue"));
    eValueType->setObjectName(QStringLiteral("eValueType"));
    eValueType->addItems(EditorTexts::JsonTypes);
    eVarName->setObjectName(QStringLiteral("eVarName"));
    // The dialog starts in its reading form. This explicit hide is also a state: btnPathClick asks
    // eValueType->isHidden() to tell reading from writing, so hiding or showing that box for
    // another purpose would change which nodes can be chosen.
    for (QWidget *hidden : {static_cast<QWidget *>(lblValue), static_cast<QWidget *>(eValue),
                            static_cast<QWidget *>(lblValueType), static_cast<QWidget *>(eValueType)})
        hidden->hide();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(EditorTexts::LabelPath, this), 0, 0);
    grid->addWidget(ePath, 0, 1);
    grid->addWidget(btnPath, 0, 2);
    // Value, type and variable name have rows of their own; a grid layout gives hidden widgets no
    // space, so the unused rows leave no gap.
    grid->addWidget(lblValue, 1, 0);
    grid->addWidget(eValue, 1, 1);
    grid->addWidget(lblValueType, 2, 0);
    grid->addWidget(eValueType, 2, 1);
    grid->addWidget(lblVarName, 3, 0);
    grid->addWidget(eVarName, 3, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(EditorTexts::CaptionOK, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(EditorTexts::CaptionCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The path and the value are attached, the variable name is not.
    TDataModuleDesigner::Instance().Attach(ePath);
    TDataModuleDesigner::Instance().Attach(eValue);
    connect(btnPath, &QPushButton::clicked, this, &TDefineJsonValueForm::btnPathClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDefineJsonValueForm::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TDefineJsonValueForm::SetForWrite(bool b)
{
    // False does nothing: it relies on the constructor's state and does not undo an earlier call
    // with true.
    if (!b)
        return;
    lblVarName->hide();
    eVarName->hide();
    // The same four widgets that the constructor hides; a control added to one list belongs in the
    // other too.
    for (QWidget *shown : {static_cast<QWidget *>(lblValue), static_cast<QWidget *>(eValue),
                           static_cast<QWidget *>(lblValueType), static_cast<QWidget *>(eValueType)})
        shown->show();
    // Selects the first entry of JsonTypes, so the order of that list decides the default type.
    eValueType->setCurrentIndex(0);
}

void TDefineJsonValueForm::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    ActionScriptVariables(Action, List, AType, WithSeparators);
}

void TDefineJsonValueForm::btnPathClick()
{
    // The chooser lives only for this call, so its settings go in before Execute and the path is
    // taken out before it is destroyed.
    TSelectJsonPathForm form(this);
    form.Action = Action;
    form.SelectArray = SelectArray;
    form.RequiredPath = RequiredPath;
    // Arrays may be chosen for writing, not for reading.
    form.CanSelectArray = !eValueType->isHidden();
    // OK without a current item leaves the path box as it was, and so does Cancel.
    if (form.Execute() == QDialog::Accepted && form.vst->currentItem())
        ePath->setText(form.Path(form.vst->currentItem()));
}

void TDefineJsonValueForm::OkClick()
{
    // A refused path leaves the dialog open with everything that was entered.
    if (ValuePathAccepted(ePath, RequiredPath))
        accept();
}
