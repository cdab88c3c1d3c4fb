#pragma once

#include "designer/editors/TEditorFormDocumentObject.h"

class QCheckBox;

// The editor of the XML object action: the document source on "Details"
// and, on "Options", "Auto indent" and the encoding.
class TEditorFormXmlObject : public TEditorFormDocumentObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormXmlObject(QWidget *parent = nullptr);

    QCheckBox *cbAutoIndent = nullptr;
    QLineEdit *eEncoding = nullptr;

protected:
    EditorBindings Bindings() const override;
};
