#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class TJuxScriptAction;

// Lists actions of the script so that a new action can take over settings
// of one of them: the caller sets the prompt line, adds the candidates and
// reads the chosen one on OK.
class TCopyPropertiesForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCopyPropertiesForm(QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *ListBox1;

    // Appends "name - description" (the name alone without a description)
    // with the action's picture.
    void AddAction(TJuxScriptAction *action);
    // The action of the selected item, or null.
    TJuxScriptAction *SelectedAction() const;
    // "OK": closes with OK only when an item is selected.
    void OkClick();
};

// The copy step of a new action's editor: lists the script's other actions
// of the candidate classes (in the script's order); when there are any and
// the user picks one, its named properties are copied into Action. Nothing
// shows when there is no candidate.
void CopySettingsFromAnother(TJuxScriptAction *Action, const QList<const QMetaObject *> &Candidates,
                             const QString &Prompt, const QStringList &Properties, QWidget *parent);
