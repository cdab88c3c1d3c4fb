/*
 * Adds nothing to the inherited database list and only ends the page.
 */
#include "designer/editors/TEditorFormDbCloseDatabase.h"

TEditorFormDbCloseDatabase::TEditorFormDbCloseDatabase(QWidget *parent)
    : TEditorFormDb(parent)
{
    EndPage();
}
