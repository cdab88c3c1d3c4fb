#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;

// One row of an editor's binding table: the control (by object name) that
// shows a published property of the action, and how the value goes between
// them. Load and save walk an editor's table in order, so an editor's own
// code holds only what no row can say.
struct EditorBinding
{
    enum Kind {
        Text,       // line, combo, memo or code box: the stored text, unexpanded
        Integer,    // line box: decimal text; saving raises on anything else
        Ordinal,    // combo box: list position = the enumeration's ordinal
        Check,      // check box
        Lines,      // memo: one line per list entry
        NameValues, // value-list grid: lines "name=value"
        Secret,     // masked line box: the stored form as it is
    };

    QString Control;
    QString Property;
    Kind Binding = Text;
    // The control offers the shared editor popup (clipboard, Goto, Values).
    bool Popup = false;
};

using EditorBindings = QList<EditorBinding>;

// Attaches the editor popup to the controls of the rows that ask for it.
void AttachBindingPopups(const EditorBindings &bindings, QWidget *frame);
// Fills the controls of frame from the action's properties, row by row.
void LoadBindings(const EditorBindings &bindings, QWidget *frame, const QObject *action);
// Writes the controls back, row by row; a row that cannot convert raises and
// leaves the rows after it unwritten.
void SaveBindings(const EditorBindings &bindings, const QWidget *frame, QObject *action);
