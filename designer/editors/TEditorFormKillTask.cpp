/*
 * Builds a page with a single text box, bound to the action's TaskName property.
 */
#include "designer/editors/TEditorFormKillTask.h"

#include "designer/editors/EditorTexts.h"

TEditorFormKillTask::TEditorFormKillTask(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionParameters);
    AddTextBox(QStringLiteral("eTaskName"), EditorTexts::Flow::LabelTaskName, QStringLiteral("TaskName"));
    EndPage();
}
