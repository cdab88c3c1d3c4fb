/*
 * Moves rich text between a property and a modal editor. The document is filled from the first
 * selected object or from the property's value, and turned back into lines when the dialog is
 * accepted. Reading and writing share the CR LF separator and the Latin-1 bytes, so a change to
 * one direction needs the same change in the other.
 */
#include "designer/reportdesigner/TqzrRichStringsProperty.h"

#include "designer/formdesign/TStringsEditorForm.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "report/TqzrCustomRich.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

TPropertyAttributes TqzrRichStringsProperty::GetAttributes() const
{
    return paDialog | paMultiSelect | paReadOnly;
}

QString TqzrRichStringsProperty::GetValue() const
{
    return u'(' + GetPropTypeName() + u')';
}

void TqzrRichStringsProperty::Edit()
{
    TStringsEditorForm editor(QApplication::activeWindow());
    LoadDocument(*editor.RichEdit1->document());
    // Cancelling leaves the property untouched; accepting writes the lines even when the text was
    // not edited.
    if (editor.exec() == QDialog::Accepted)
        SetVarValue(RichLines(*editor.RichEdit1->document()));
}

void TqzrRichStringsProperty::LoadDocument(QTextDocument &Document) const
{
    if (const auto *rich = qobject_cast<const TqzrCustomRich *>(GetComponent(0))) {
        rich->LoadDocument(Document);
        Document.setUndoRedoEnabled(true);
        return;
    }
    ReadRtf(GetVarValue().toStringList().join(QStringLiteral("\r\n")).toLatin1(), Document);
}

QStringList TqzrRichStringsProperty::RichLines(const QTextDocument &Document)
{
    return QString::fromLatin1(WriteRtf(Document)).split(QStringLiteral("\r\n"));
}
