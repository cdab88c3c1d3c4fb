/*
 * Gives the shared save editor the shop's control name, label and the name OpencartObject.
 */
#include "designer/editors/TEditorFormOpencartSave.h"

#include "designer/editors/EditorTexts.h"

TEditorFormOpencartSave::TEditorFormOpencartSave(QWidget *parent)
    : TEditorFormServiceSave(QStringLiteral("eOpencartObject"), EditorTexts::Services::LabelOpencartObject, "OpencartObject", parent)
{
}
