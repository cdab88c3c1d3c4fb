#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// The editor of a property that holds an object: read-only, its value text
// the type's name in brackets. The object's own properties as child rows
// come with the object inspector.
class TClassProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
};
