#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// A floating-point number in the general format with the precision of its
// type (7 significant digits for single, 15 for double), read with the
// user's number format.
class TFloatProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    bool AllEqual() const override;
    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

// Dates, date-times and times held as days since 1899-12-30: the user's
// formats; empty for 0 and 0 for an empty text.
class TDateProperty : public TFloatProperty
{
public:
    using TFloatProperty::TFloatProperty;

    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

class TDateTimeProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

class TTimeProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};
