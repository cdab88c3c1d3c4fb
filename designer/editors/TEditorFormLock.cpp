/*
 * Builds one page with a list of locks bound to the Lock property and a text box bound to LockId.
 */
#include "designer/editors/TEditorFormLock.h"

#include "designer/editors/EditorTexts.h"

TEditorFormLock::TEditorFormLock(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionLock);
    AddList(QStringLiteral("eLock"), EditorTexts::Flow::LabelUse, QStringLiteral("Lock"), EditorTexts::Flow::Locks);
    AddTextBox(QStringLiteral("eLockId"), EditorTexts::Flow::LabelCustomLockId, QStringLiteral("LockId"));
    EndPage();
}
