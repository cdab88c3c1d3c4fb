/*
 * Builds a page with a read-only variable box and a button that opens the variable chooser. The
 * chosen name goes into the box, and the row's binding ties the box to the action's Variable
 * property.
 */
#include "designer/editors/TEditorFormIsNull.h"

#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TEditorFormIsNull::TEditorFormIsNull(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionParameters);
    auto *row = new QWidget(Page());
    row->setObjectName(QStringLiteral("pnlVariable"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    eVariable = new QLineEdit(row);
    eVariable->setObjectName(QStringLiteral("eVariable"));
    eVariable->setReadOnly(true);
    auto *button = new QPushButton(EditorTexts::Browse, row);
    button->setObjectName(QStringLiteral("btnDefine"));
    layout->addWidget(eVariable, 1);
    layout->addWidget(button);
    // The row widget is only a container, so the binding names the line edit inside it.
    AddRow(EditorTexts::Flow::LabelVariable, row,
           {QStringLiteral("eVariable"), QStringLiteral("Variable"), EditorBinding::Text, false});
    EndPage();
    connect(button, &QPushButton::clicked, this, &TEditorFormIsNull::btnDefineClick);
}

void TEditorFormIsNull::btnDefineClick()
{
    const QString variable = TDataModuleDesigner::SelectVariable(this, -1, -1, false);
    // An empty result keeps the variable chosen before.
    if (!variable.isEmpty())
        eVariable->setText(variable);
}
