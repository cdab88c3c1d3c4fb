/*
 * Asks for the cell coordinates and the value of one spreadsheet entry. The dialog starts in write
 * mode; SetReadMode turns the value box into a name box and makes it mandatory. OK runs the
 * emptiness checks and accepts only when all of them pass, while the entered texts stay in the
 * public boxes for the caller to read. The variable list comes from the script of Action, so the
 * caller sets that field before variables are asked for.
 */
#include "designer/editors/TDefineExcelValueForm.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EditorTexts::Transfer;

TDefineExcelValueForm::TDefineExcelValueForm(QWidget *parent)
    : QDialog(parent)
    , eSheet(new QLineEdit(this))
    , eCol(new QLineEdit(this))
    , eRow(new QLineEdit(this))
    , lblValue(new QLabel(LabelValue, this))
    , eValue(new QLineEdit(this))
    , btnOk(new QPushButton(EditorTexts::CaptionOK, this))
    , btnCancel(new QPushButton(EditorTexts::CaptionCancel, this))
{
    setWindowTitle(DefineExcelValueCaption);
    eSheet->setObjectName(QStringLiteral("eSheet"));
    eCol->setObjectName(QStringLiteral("eCol"));
    eRow->setObjectName(QStringLiteral("eRow"));
    eValue->setObjectName(QStringLiteral("eValue"));
    lblValue->setObjectName(QStringLiteral("lblValue"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(LabelSheet, this), 0, 0);
    grid->addWidget(eSheet, 0, 1);
    grid->addWidget(new QLabel(LabelCol, this), 1, 0);
    grid->addWidget(eCol, 1, 1);
    grid->addWidget(new QLabel(LabelRow, this), 2, 0);
    grid->addWidget(eRow, 2, 1);
    grid->addWidget(lblValue, 3, 0);
    grid->addWidget(eValue, 3, 1);
    auto *hint = new QLabel(ExcelCellHint, this);
    hint->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    // All four boxes start as templates with the popup; SetReadMode takes it away from eValue
    // again.
    for (QLineEdit *box : {eSheet, eCol, eRow, eValue})
        GetEditorsPopup().Attach(box);
    connect(btnOk, &QPushButton::clicked, this, &TDefineExcelValueForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDefineExcelValueForm::SetReadMode()
{
    // Read by btnOkClick to decide whether an empty eValue is refused. Nothing here sets it back,
    // so a dialog stays in read mode once switched.
    FRead = true;
    lblValue->setText(LabelNameColon);
    // Both steps are needed: the first cuts the box off from the shared popup, the second brings
    // back the line edit's own context menu, which a custom policy would suppress.
    QObject::disconnect(eValue, &QWidget::customContextMenuRequested, &GetEditorsPopup(), nullptr);
    eValue->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TDefineExcelValueForm::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    // Without an action or a script the list is left as it came.
    if (Action)
        if (TJuxtornScript *script = Action->GetProject())
            script->GetVariables(List, AType, WithSeparators);
}

void TDefineExcelValueForm::btnOkClick()
{
    try {
        CheckEmptyEdit(eSheet, EnterSheet);
        CheckEmptyEdit(eCol, EnterCol);
        CheckEmptyEdit(eRow, EnterRow);
        // In write mode an empty value passes, so a cell can be written with empty text.
        if (FRead)
            CheckEmptyEdit(eValue, EnterVariableName);
    } catch (const EAbort &) {
        // EAbort ends the checks at the first failing box and is stopped here, because an
        // exception must not travel out of a slot into Qt's event loop. Other exceptions are not
        // caught.
        return;
    }
    accept();
}
