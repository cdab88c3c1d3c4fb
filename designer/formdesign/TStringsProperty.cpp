/*
 * Shows a string-list property as its type name in brackets and edits the list in a modal dialog.
 * The property is written only when the dialog is accepted.
 */
#include "designer/formdesign/TStringsProperty.h"

#include "designer/formdesign/TStringsEditorForm.h"

#include <QApplication>
#include <QToolBar>

TPropertyAttributes TStringsProperty::GetAttributes() const
{
    return paDialog | paMultiSelect | paReadOnly;
}

QString TStringsProperty::GetValue() const
{
    return u'(' + GetPropTypeName() + u')';
}

void TStringsProperty::Edit()
{
    TStringsEditorForm editor(QApplication::activeWindow());
    // Lines returns plain text, so formatting made here would be lost.
    editor.ToolBar1->setVisible(false);
    editor.SetLines(GetVarValue().toStringList());
    if (editor.exec() == QDialog::Accepted)
        SetVarValue(editor.Lines());
}
