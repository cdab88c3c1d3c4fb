#pragma once

#include "designer/formdesign/TStringProperty.h"

class CodeEditor;

// An event property of a report element: the name of a parameterless
// procedure of the report script that the report engine calls at that
// event. The drop-down offers the script's procedure names; the edit
// button (or a double-click) shows the named procedure in the code
// window's editor, first writing it above the script's main block when the
// script has none of that name. Without a value the name is the
// component's name followed by the property's (qzrLabel1OnPrint).
class TOnPrintProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;

    TPropertyAttributes GetAttributes() const override;
    QStringList GetValues() const override;
    void Edit() override;

private:
    // The code window's editor of the designer that owns the objects;
    // nullptr when there is none.
    ::CodeEditor *ScriptEditor() const;
    void AddProcedure(::CodeEditor &Editor, const QString &Name);
    static void ShowProcedure(::CodeEditor &Editor, const QString &Name);
};
