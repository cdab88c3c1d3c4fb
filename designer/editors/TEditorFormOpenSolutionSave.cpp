/*
 * Gives the shared save editor this service's control name, label and the name OpenSolutionObject.
 */
#include "designer/editors/TEditorFormOpenSolutionSave.h"

#include "designer/editors/EditorTexts.h"

TEditorFormOpenSolutionSave::TEditorFormOpenSolutionSave(QWidget *parent)
    : TEditorFormServiceSave(QStringLiteral("eOpensolutionObject"), EditorTexts::Services::LabelOpensolutionObject, "OpenSolutionObject", parent)
{
}
