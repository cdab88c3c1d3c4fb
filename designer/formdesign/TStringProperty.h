#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// A text property: the text itself.
class TStringProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    bool AllEqual() const override;
    int GetEditLimit() const override { return 255; }
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

// A caption: applied while typing.
class TCaptionProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
};

// A component's name: shown only for one object.
class TComponentNameProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override { return {}; }
    int GetEditLimit() const override { return 63; }
    // "objectName" reads as "Name", the stored name of components.
    QString GetName() const override;
    // The name must be an identifier that no other component of the design
    // bears: layouts refer to components by name.
    void SetValue(const QString &Value) override;
};

// A 64-bit integer in decimal.
class TInt64Property : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    bool AllEqual() const override;
    int GetEditLimit() const override { return 63; }
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};
