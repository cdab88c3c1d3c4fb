#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// A reference to a component of the design: the component's name, chosen
// from the design's components of the property's class.
class TComponentProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    int GetEditLimit() const override { return 127; }
    QString GetValue() const override;
    QStringList GetValues() const override;
    // Empty clears the reference; a name must be of a design component of
    // the property's class, else "Invalid property value".
    void SetValue(const QString &Value) override;
    // With Ctrl and the left mouse button held, selects the referenced
    // component; otherwise takes the next name of the list.
    void Edit() override;
};
