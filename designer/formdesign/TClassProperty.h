#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// The editor of a property that holds an object: read-only, its value text
// the type's name in brackets, the held object's own properties as child
// rows.
class TClassProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    // The child rows of the objects the property holds, built as for a
    // selection of them.
    void GetProperties(const TGetPropEditProc &Proc) override;

protected:
    // The held object of each edited object (none are left out).
    QList<QObject *> HeldObjects() const;
};
