/*
 * Links an event property to a procedure in the report script. Edit settles the name, has
 * AddProcedure write a stub if the script has no such procedure, and then moves the caret there.
 * The script is reached through the designer's code editor; without one, the value list is empty
 * and Edit does nothing. Editor positions are character offsets, so line numbers are converted by
 * LineStart.
 */
#include "designer/reportdesigner/TOnPrintProperty.h"

#include "core/gui/CodeEditor.h"
#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/reportdesigner/EventHandlerCode.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"

namespace {

// The character position of the start of a line of the editor's text.
int LineStart(const QString &Text, int Line)
{
    int position = 0;
    for (int line = 0; line < Line; ++line) {
        const qsizetype lineBreak = Text.indexOf(u'\n', position);
        if (lineBreak < 0)
            return int(Text.size());
        position = int(lineBreak) + 1;
    }
    return position;
}

} // namespace

TPropertyAttributes TOnPrintProperty::GetAttributes() const
{
    return paValueList | paMultiSelect | paRevertable;
}

QStringList TOnPrintProperty::GetValues() const
{
    const ::CodeEditor *editor = ScriptEditor();
    return editor ? ReportScriptProcedures(editor->Lines()) : QStringList();
}

void TOnPrintProperty::Edit()
{
    ::CodeEditor *editor = ScriptEditor();
    if (!editor)
        return;
    QString name = GetValue();
    if (name.isEmpty()) {
        QObject *component = GetComponent(0);
        // The name the designer knows comes first, and the object name is used when that is empty.
        const QString componentName = Designer() ? Designer()->GetComponentName(component) : QString();
        name = (componentName.isEmpty() && component ? component->objectName() : componentName) + GetName();
    }
    if (!ReportScriptProcedures(editor->Lines()).contains(name, Qt::CaseInsensitive))
        AddProcedure(*editor, name);
    ShowProcedure(*editor, name);
}

::CodeEditor *TOnPrintProperty::ScriptEditor() const
{
    auto *designer = dynamic_cast<TqzrReportDesigner *>(Designer());
    return designer ? designer->CodeEditor() : nullptr;
}

void TOnPrintProperty::AddProcedure(::CodeEditor &Editor, const QString &Name)
{
    // An empty editor first gets the skeleton script, so that the insert line is worked out on a
    // script with its basic parts.
    if (Editor.Lines().isEmpty())
        Editor.SetText(EmptyReportScript().join(u'\n'));
    const int line = EventProcedureInsertLine(Editor.Lines());
    // A selection of length 0 turns the replacement into an insertion, and the final line break
    // pushes the line that stood there down.
    Editor.SetSelection(LineStart(Editor.Text(), line), 0);
    Editor.ReplaceSelection(EventProcedureStub(Name).join(u'\n') + u'\n');
    SetValue(Name);
}

void TOnPrintProperty::ShowProcedure(::CodeEditor &Editor, const QString &Name)
{
    const TCodePosition caret = EventProcedureCaret(Editor.Lines(), Name);
    Editor.SetCaretPosition(LineStart(Editor.Text(), caret.Line) + caret.Column);
    Editor.setFocus();
}
