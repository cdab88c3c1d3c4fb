/*
 * Makes the editor a separate window even when it has a parent.
 */
#include "designer/formdesign/TqzEditorForm.h"

TqzEditorForm::TqzEditorForm(QWidget *Parent)
    : QWidget(Parent, Qt::Window)
{
}
