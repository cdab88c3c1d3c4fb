#pragma once

#include "core/script/ScriptDebug.h"
#include "core/script/TMessageType.h"
#include "designer/DesignerCookies.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class DesignerInfoTabs;
class QWidget;
class TJuxScriptAction;
class TJuxtornScript;
class Variant;
enum class InfoTab;

// The designer's side of debugging the open script: the run commands over
// the script's run state, the handlers of the script's run events, the call
// stack, watches and debug information they fill, the design-time values
// the user supplies and the cookies kept between runs.
//
// Every handler does its work on the user-interface thread: an event that
// arrives on another thread is handed over through the script's synchronised
// calls (the program's installed hook) and waited for, so a design-time
// value goes back to the run thread that asked for it.
class DesignerDebugger : public QObject
{
    Q_OBJECT

public:
    // What the debugger asks of the main window.
    class Window
    {
    public:
        virtual ~Window() = default;
        virtual TJuxtornScript *Script() const = 0;
        virtual TJuxScriptAction *SelectedAction() const = 0;
        virtual void SaveEditor() = 0;
        virtual void UpdateCommands() = 0;
        // The editor panel with its splitter: hidden while a run starts,
        // shown again with the selected action's editor when it has ended.
        virtual void HideEditorPanel() = 0;
        virtual void ShowEditorPanel() = 0;
        virtual void RepaintTree() = 0;
        virtual void RepaintActionNode(TJuxScriptAction *action) = 0;
        // Selects the first action of that name (ignoring case) and gives
        // the tree the focus.
        virtual void SelectPausedAction(const QString &name) = 0;
        // Jumps to the action of that name, remembering the jump.
        virtual void JumpToAction(const QString &name) = 0;
        virtual QWidget *Widget() = 0;
    };

    DesignerDebugger(Window &window, DesignerInfoTabs &tabs);

    // Debug mode handed to the script when a run starts; every Run sets it.
    bool Debug = false;
    // The user picked a bottom tab during this run: the debugger stops
    // switching tabs.
    bool UserChangedTab = false;

    // Wires the run events of a new script and makes the window its cookie
    // manager.
    void WireScriptEvents(TJuxtornScript &script);
    DesignerCookies &Cookies() { return m_cookies; }

    // The run commands.
    void StartRun();
    void StopRun();
    void StepOver() { Continue(bpsStepOver); }
    void TraceInto() { Continue(bpsTraceInto); }
    void SkipAction() { Continue(bpsSkip); }
    void ToggleBreakpoints();
    void CheckForErrors();
    bool Paused() const;
    // The last run was stopped by the user while it was paused.
    bool StoppedByUser() const { return m_stoppedByUser; }
    // How many pauses the window has shown (each after the window's work
    // for the pause is done).
    int PausesShown() const { return m_pausesShown; }

    // The user picked a bottom tab (by its tab or its command).
    void UserPickedTab(InfoTab tab);
    // Fills the Debug info tab when it is the active one.
    void ShowDebugInfo();

    // The value the user gave for action name "." variable name (letter case
    // ignored); empty when none.
    QString DesignTimeValue(const QString &key) const;
    // Asks for the value of a variable that cannot be computed at design
    // time; returns false when the user cancels. Tests replace it.
    std::function<bool(const QString &actionName, const QString &variableName, QString &value)>
        AskUser;

    // Told on the user-interface thread at the end of every run.
    std::function<void()> OnRunEnded;

    // The handlers of the script's events, on the user-interface thread.
    void ScriptStarted();
    void ScriptEnded();
    void ScriptFinished();
    void ScriptMessage(TJuxtornScript &script, TMessageType type, const QString &text, quint32 profileTime);
    void ScriptBreakPoint(TJuxtornScript &script);
    void AskDesignTimeValue(const QString &actionName, const QString &variableName, Variant &result);
    void InvalidateActionNode(TJuxScriptAction *action);

private:
    void Continue(TBreakPointStatus how);
    // Runs the call on the user-interface thread, waiting for it when the
    // caller is another thread.
    void onUiThread(TJuxtornScript &script, const std::function<void()> &call);
    bool askWithDialog(const QString &actionName, const QString &variableName, QString &value);
    void messageChosen();

    Window &m_window;
    DesignerInfoTabs &m_tabs;
    DesignerCookies m_cookies;
    // Keys in lower case.
    QHash<QString, QString> FDesignTimeValues;
    bool m_stoppedByUser = false;
    int m_pausesShown = 0;
};
