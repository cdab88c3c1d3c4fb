#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// The editors of ordinal properties: integers, characters and
// enumerations. Their values are compared and written as integers.
class TOrdinalProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    bool AllEqual() const override;
    int GetEditLimit() const override { return 63; }

protected:
    // Raises "Value must be between %d and %d" outside the type's range.
    void CheckRange(qint64 Value) const;
};

class TIntegerProperty : public TOrdinalProperty
{
public:
    using TOrdinalProperty::TOrdinalProperty;

    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

// A character: itself for codes 33 to 127, else "#" and its code.
class TCharProperty : public TOrdinalProperty
{
public:
    using TOrdinalProperty::TOrdinalProperty;

    QString GetValue() const override;
    void SetValue(const QString &Value) override;
};

// An enumeration (and a Boolean, whose values are False and True): the
// element's name, chosen from the list of names.
class TEnumProperty : public TOrdinalProperty
{
public:
    using TOrdinalProperty::TOrdinalProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;

protected:
    // The element names with their values, in the type's order.
    QList<QPair<QString, qint64>> Elements() const;
};

// A whole number of text: decimal, or "$" and hexadecimal digits. Raises
// the conversion's error.
qint64 ParsePropertyInteger(const QString &Text);
