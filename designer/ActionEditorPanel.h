#pragma once

#include "core/script/TJuxScriptAction.h"

#include <QPointer>
#include <QWidget>

class QLabel;
struct TRegisteredJuxScriptAction;

// The panel beside the action tree that holds the editor of the selected
// action: the kind of the action, its design-time failures and the one
// editor frame shown.
class ActionEditorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ActionEditorPanel(QWidget *parent = nullptr);

    // Shows the editor of the action in place of the one before.
    void ShowEditor(TJuxScriptAction *action, bool NewAction);
    // Shows design-time failures of the editor above it.
    void ShowErrors(const QString &Text);
    // Fills the shown frame's controls again from its action.
    void ReloadEditor();
    // Writes the editor frame's controls into its action; false when no
    // frame is shown. A failure raises and keeps the frame as it is.
    bool SaveEditor();
    void CloseEditor();
    bool HasEditor() const { return !m_editorFrame.isNull(); }
    // The action of the frame shown; nullptr without one.
    TJuxScriptAction *EditedAction() const { return m_editorFrame ? m_editedAction.data() : nullptr; }

private:
    // A wrapped label on a background of its own above the editor.
    QLabel *createBanner(const QString &name, QPalette::ColorRole background);
    // Creates the editor frame registered for an action's class, places it
    // and starts its cycle; nullptr when the class has no editor.
    QWidget *CreateEditorFrame(const TRegisteredJuxScriptAction *entry, TJuxScriptAction *action,
                               bool NewAction);
    void SaveEditorFrame(QWidget *frame);

    QLabel *lblActionKind = nullptr;
    QLabel *lblErrors = nullptr;
    QWidget *m_editorHost = nullptr;
    QPointer<QWidget> m_editorFrame;
    QPointer<TJuxScriptAction> m_editedAction;
};
