#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// The editor of a string-list property: the edit button opens the string
// editor without its formatting toolbar.
class TStringsProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void Edit() override;
};
