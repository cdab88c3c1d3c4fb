#pragma once

#include "designer/formdesign/TPropertyEditor.h"

class QTextDocument;

// The rich text of a rich-text element ("Lines", stored RTF): the edit
// button opens the strings editor ("Edit strings") with its rich-text
// toolbar on the element's text; OK writes the edited text back as RTF
// and reports the change. The value reads "(TStrings)".
class TqzrRichStringsProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void Edit() override;

    // The document the lines stand for: the element's own reading when the
    // first object is a rich-text element, else the lines read as RTF.
    void LoadDocument(QTextDocument &Document) const;
    // The lines of RTF that stand for the document.
    static QStringList RichLines(const QTextDocument &Document);
};
