/*
 * Builds one integer box bound to Interval; the base class carries the value both ways.
 */
#include "designer/editors/TEditorFormSleep.h"

#include "designer/editors/EditorTexts.h"

TEditorFormSleep::TEditorFormSleep(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionParameters);
    AddIntegerBox(QStringLiteral("eInterval"), EditorTexts::Flow::LabelValue, QStringLiteral("Interval"));
    EndPage();
}
