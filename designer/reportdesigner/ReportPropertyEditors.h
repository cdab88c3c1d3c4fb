#pragma once

#include "designer/formdesign/TStringProperty.h"

class TqzrReport;

// The editors of the report elements' plain text properties that name a
// dataset, a data field, a report variable, an expression or a picture
// file. They reach the report through the report designer that owns the
// edited elements (or the first element's own report); without a report
// they offer nothing and their edit buttons do nothing.

// The report that the editor's objects belong to; nullptr without one.
TqzrReport *EditedReport(const TPropertyEditor &Editor);

// A dataset name: the drop-down offers the report's datasets in the
// report's order.
class TDatasetProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    QStringList GetValues() const override;
};

// A data field: the edit button picks a field in the expression editor and
// sets the property to the field and, when the first object has a
// "Dataset" text property, that to the field's dataset.
class TDataFieldProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

// A report variable: the edit button picks one in the expression editor.
class TVariableProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

// An expression: the edit button defines it in the expression editor.
class TExpressionProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

// A picture file: the edit button opens the picture open dialog and OK
// sets the chosen file name.
class TFileNameProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};
