/*
 * Builds a page with one file box bound to the action's FileName.
 */
#include "designer/editors/TEditorFormExcelObject.h"

#include "designer/editors/EditorTexts.h"

#include <QPushButton>

using namespace EditorTexts::Transfer;

TEditorFormExcelObject::TEditorFormExcelObject(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionFileName);
    AddFileBox(QStringLiteral("eFileName"), LabelFileName, QStringLiteral("FileName"), WorkbookFilter);
    // AddFileBox creates the button as btnBrowseFile, so the rename must follow it.
    Page()->findChild<QPushButton *>(QStringLiteral("btnBrowseFile"))->setObjectName(QStringLiteral("btnBrowse"));
    EndPage();
}
