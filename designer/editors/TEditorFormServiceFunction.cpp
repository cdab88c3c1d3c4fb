/*
 * Links a list of functions to a grid of parameters. A derived class calls AddFunctionRows once
 * while it is being built, since loading uses the grid it creates. After that, the function's
 * position in the list selects the parameter names.
 */
#include "designer/editors/TEditorFormServiceFunction.h"

#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QComboBox>

using namespace EditorTexts::Services;

TEditorFormServiceFunction::TEditorFormServiceFunction(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionDetails, QStringLiteral("tbDetails"), TabDetails);
}

void TEditorFormServiceFunction::AddFunctionRows(const QStringList &functions,
                                                 const QList<QStringList> &parameters)
{
    m_parameters = parameters;
    eAction = AddList(QStringLiteral("eAction"), LabelAction, QStringLiteral("FunctionToCall"), functions);
    eParameters = new TqzValueListEditor(Page());
    eParameters->setObjectName(QStringLiteral("eParameters"));
    eParameters->SetTitles(ColumnParameter, ColumnValue);
    AddRow(LabelParameters, eParameters,
           {eParameters->objectName(), QStringLiteral("Parameters"), EditorBinding::NameValues});
    connect(eParameters, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { TDataModuleDesigner::Instance().Attach(sender->EditList()); });
    // Uses activated because it fires only when the user chooses an entry. Setting the index while
    // an action loads must not wipe its saved parameters.
    connect(eAction, &QComboBox::activated, this, &TEditorFormServiceFunction::eActionChange);
}

void TEditorFormServiceFunction::eActionChange()
{
    eParameters->SetStrings({});
    addParameterRows();
}

void TEditorFormServiceFunction::addParameterRows()
{
    const int function = eAction->currentIndex();
    // The index is -1 without a choice. A function that has no entry in the parameter lists gets
    // no rows.
    if (function < 0 || function >= m_parameters.size())
        return;
    for (const QString &name : m_parameters.at(function))
        eParameters->SetValue(name, QString());
}

void TEditorFormServiceFunction::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // Saved rows win: names are filled in only when the action brought none.
    if (eParameters->rowCount() == 0)
        addParameterRows();
}
