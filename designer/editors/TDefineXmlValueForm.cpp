/*
 * Asks for an XML path, for the choice between the node's value and an attribute, and for a
 * variable name or a value to write. The constructor builds the reading form and SetForWrite
 * changes it to the writing one. The attribute box follows the radio buttons through
 * UpdateAttributeBox. The path is typed or taken from the chooser, and OkClick tests it against
 * RequiredPath before the dialog closes, so the caller sets that field and Action beforehand.
 */
#include "designer/editors/TDefineXmlValueForm.h"

#include "actions/TXmlObjectAction.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/DefineValueChecks.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TSelectXmlPathForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TDefineXmlValueForm::TDefineXmlValueForm(QWidget *parent)
    : QDialog(parent)
    , ePath(new QLineEdit(this))
    , btnPath(new QPushButton(EditorTexts::Browse, this))
    , lblRead(new QLabel(EditorTexts::LabelRead, this))
    , rbNodeValue(new QRadioButton(EditorTexts::CaptionNodeValue, this))
    , rbAttribute(new QRadioButton(EditorTexts::CaptionAttribute, this))
    , eAttributes(new QComboBox(this))
    , lblValue(new QLabel(EditorTexts::LabelValue, this))
    , eValue(new QLineEdit(this))
    , lblVarName(new QLabel(EditorTexts::LabelVariableName, this))
    , eVarName(new QLineEdit(this))
    , lblHint(new QLabel(EditorTexts::HintEmptyValueNewNode, this))
{
    setWindowTitle(EditorTexts::DefineXmlValueCaption);
    ePath->setObjectName(QStringLiteral("ePath"));
    btnPath->setObjectName(QStringLiteral("btnPath"));
    rbNodeValue->setObjectName(QStringLiteral("rbNodeValue"));
    rbAttribute->setObjectName(QStringLiteral("rbAttribute"));
    eAttributes->setObjectName(QStringLiteral("eAttributes"));
    // Lets the user type an attribute name; this class puts no entries into the list itself.
    eAttributes->setEditable(true);
    eValue->setObjectName(QStringLiteral("eValue"));
    eVarName->setObjectName(QStringLiteral("eVarName"));
    // Both radio buttons have the dialog as their parent, which is what makes them exclude each
    // other; moving one into another container would break that without a button group.
    rbNodeValue->setChecked(true);
    lblValue->hide();
    eValue->hide();
    lblHint->hide();
    lblHint->setWordWrap(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(EditorTexts::LabelPath, this), 0, 0);
    grid->addWidget(ePath, 0, 1);
    grid->addWidget(btnPath, 0, 2);
    grid->addWidget(lblRead, 1, 0);
    grid->addWidget(rbNodeValue, 1, 1);
    grid->addWidget(rbAttribute, 2, 1);
    grid->addWidget(eAttributes, 3, 1);
    grid->addWidget(lblValue, 4, 0);
    grid->addWidget(eValue, 4, 1);
    grid->addWidget(lblVarName, 5, 0);
    grid->addWidget(eVarName, 5, 1);
    // Spans all three columns, so the wrapped text can use the full width.
    grid->addWidget(lblHint, 6, 0, 1, 3);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(EditorTexts::CaptionOK, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(EditorTexts::CaptionCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    for (QWidget *control : {static_cast<QWidget *>(ePath), static_cast<QWidget *>(eAttributes),
                             static_cast<QWidget *>(eValue)})
        TDataModuleDesigner::Instance().Attach(control);
    connect(btnPath, &QPushButton::clicked, this, &TDefineXmlValueForm::btnPathClick);
    // clicked is not emitted when code calls setChecked, so a caller that loads a stored choice
    // that way has to call UpdateAttributeBox afterwards.
    connect(rbNodeValue, &QRadioButton::clicked, this, &TDefineXmlValueForm::UpdateAttributeBox);
    connect(rbAttribute, &QRadioButton::clicked, this, &TDefineXmlValueForm::UpdateAttributeBox);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDefineXmlValueForm::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Brings the attribute box in line with the initial choice: node value is checked, so the box
    // starts disabled.
    UpdateAttributeBox();
}

void TDefineXmlValueForm::SetForWrite(bool b)
{
    // False keeps the reading form of the constructor; it does not switch back after a call with
    // true.
    if (!b)
        return;
    lblVarName->hide();
    eVarName->hide();
    lblValue->show();
    eValue->show();
    // The radio buttons serve both directions, so only the label in front of them changes.
    lblRead->setText(EditorTexts::LabelWrite);
    lblHint->show();
}

void TDefineXmlValueForm::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    ActionScriptVariables(Action, List, AType, WithSeparators);
}

void TDefineXmlValueForm::UpdateAttributeBox()
{
    // Disabling does not clear the box: an attribute name stays in it while the node value is
    // chosen, so the radio buttons, not the text, tell which one applies.
    eAttributes->setEnabled(rbAttribute->isChecked());
}

void TDefineXmlValueForm::btnPathClick()
{
    TSelectXmlPathForm form(this);
    // Only the action is handed over. RequiredPath does not limit the choice here; it comes into
    // play in OkClick.
    form.Action = Action;
    // The box changes only after OK with a current item.
    if (form.Execute() == QDialog::Accepted && form.vst->currentItem())
        ePath->setText(form.Path(form.vst->currentItem()));
}

void TDefineXmlValueForm::OkClick()
{
    // The dialog stays open with its entries when the path is refused.
    if (ValuePathAccepted(ePath, RequiredPath))
        accept();
}
