/*
 * Starts the page with the database list and leaves it open: derived constructors add their rows
 * after it.
 */
#include "designer/editors/TEditorFormDb.h"

TEditorFormDb::TEditorFormDb(QWidget *parent)
    : DbEditFrame(parent)
{
    AddDatabaseList();
}
