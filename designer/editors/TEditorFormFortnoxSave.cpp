/*
 * Hands the control name, label and property name to the base class, which does the rest.
 */
#include "designer/editors/TEditorFormFortnoxSave.h"

#include "designer/editors/EditorTexts.h"

TEditorFormFortnoxSave::TEditorFormFortnoxSave(QWidget *parent)
    : TEditorFormServiceSave(QStringLiteral("eFortnoxObject"), EditorTexts::Services::LabelFortnoxObject, "FortnoxObject", parent)
{
}
