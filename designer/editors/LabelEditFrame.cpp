/*
 * Provides building blocks from which a label editor assembles its pages: a file box, a printer
 * list and a variables list. Each Add method creates a control, keeps it in a public member where
 * one exists, and registers its binding. The derived editor must call AddVariablesPage before an
 * action is loaded, because LoadFromAction uses the list without testing for null.
 */
#include "designer/editors/LabelEditFrame.h"

#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/InstalledPrinters.h"
#include "designer/editors/KeyedValueList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace EditorTexts::Transfer;

LabelEditFrame::LabelEditFrame(QWidget *parent)
    : TDetailsEditFrame(parent)
{
}

QLineEdit *LabelEditFrame::AddNamedFileBox(const QString &name, const QString &label, const QString &property,
                                           const QString &filter, const QString &buttonName)
{
    QLineEdit *box = AddFileBox(name, label, property, filter);
    // The box's button is the newest of the page's browse buttons.
    const QList<QPushButton *> buttons =
        Page()->findChildren<QPushButton *>(QStringLiteral("btnBrowseFile"), Qt::FindDirectChildrenOnly);
    // The new name also takes the button out of later searches for "btnBrowseFile".
    if (!buttons.isEmpty())
        buttons.last()->setObjectName(buttonName);
    return box;
}

void LabelEditFrame::AddLabelFileBox(const QString &filter)
{
    eFileName = AddNamedFileBox(QStringLiteral("eFileName"), LabelFileName, QStringLiteral("FileName"), filter,
                                QStringLiteral("btnDefine"));
}

void LabelEditFrame::AddPrinterList()
{
    ePrinterName = new QComboBox(Page());
    ePrinterName->setObjectName(QStringLiteral("ePrinterName"));
    ePrinterName->setEditable(true);
    // The names are read once, when the control is built; a printer that is not listed can still
    // be typed.
    ePrinterName->addItems(InstalledPrinterNames());
    AddRow(LabelPrinterName, ePrinterName,
           {ePrinterName->objectName(), QStringLiteral("PrinterName"), EditorBinding::Text, true});
}

void LabelEditFrame::AddVariablesPage(const QString &keyTitle, const QString &property)
{
    AddSection(SectionVariables, QStringLiteral("tbVariables"), TabVariables);
    eVariables = new KeyedValueList(Page());
    eVariables->setObjectName(QStringLiteral("eVariables"));
    eVariables->SetTitles(keyTitle, ColumnValue);
    AddRow(LabelMapVariables, eVariables, {eVariables->objectName(), property, EditorBinding::NameValues, false});
    // The popup is attached each time the list creates a cell editor, because it needs the edit
    // control that exists at that moment.
    connect(eVariables, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { GetEditorsPopup().Attach(sender->EditList()); });
}

void LabelEditFrame::LoadFromAction()
{
    // The base class fills the rows first, since EnableKeyEditing changes only rows already
    // present.
    TDetailsEditFrame::LoadFromAction();
    eVariables->EnableKeyEditing();
}
