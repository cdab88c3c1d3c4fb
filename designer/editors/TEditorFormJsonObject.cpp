/*
 * Sets up the shared document editor with the JSON file filter and highlighting.
 */
#include "designer/editors/TEditorFormJsonObject.h"

#include "designer/editors/EditorTexts.h"

TEditorFormJsonObject::TEditorFormJsonObject(QWidget *parent)
    : TEditorFormDocumentObject(EditorTexts::JsonFilesFilter, CodeEditor::Json, parent)
{
}
