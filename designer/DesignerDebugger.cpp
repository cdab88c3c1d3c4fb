/*
 * Turns the events of a script run into changes of the window and its bottom tabs, and turns the
 * run commands into changes of the script's execute mode and break point status. WireScriptEvents
 * routes the events through onUiThread, so the handlers touch widgets on the thread that owns
 * them. At a pause ScriptBreakPoint brings the window up to date, and the run then waits until
 * StartRun, StopRun or Continue sets a new status. UserChangedTab links both sides: once set,
 * pauses and resumes leave the chosen tab alone until a fresh run clears it.
 */
#include "designer/DesignerDebugger.h"

#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Notifier.h"
#include "core/values/Variant.h"
#include "designer/CallStackView.h"
#include "designer/DebugInfoView.h"
#include "designer/DebugValueText.h"
#include "designer/DesignerInfoTabs.h"
#include "designer/DesignerTexts.h"
#include "designer/TDesignTimeValueForm.h"
#include "designer/WaitCursor.h"
#include "designer/WatchesView.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QThread>

namespace {

// Keeps the action's name beside the visible text of a message, so messageChosen need not parse
// that text.
constexpr int ActionNameRole = Qt::UserRole + 1;

} // namespace

DesignerDebugger::DesignerDebugger(Window &window, DesignerInfoTabs &tabs)
    : m_window(window)
    , m_tabs(tabs)
{
    AskUser = [this](const QString &actionName, const QString &variableName, QString &value) {
        return askWithDialog(actionName, variableName, value);
    };
    // The tab index is cast straight to InfoTab, so the order of the tabs must match the values of
    // that enum.
    connect(&m_tabs, &DesignerInfoTabs::userChangedTab, this,
            [this](int index) { UserPickedTab(InfoTab(index)); });
    connect(m_tabs.Messages(), &QListWidget::itemDoubleClicked, this, [this] { messageChosen(); });
}

// --- Events -----------------------------------------------------------------------

void DesignerDebugger::onUiThread(TJuxtornScript &script, const std::function<void()> &call)
{
    // On the object's own thread the call runs directly; handing it over would make the thread
    // wait for itself.
    if (QThread::currentThread() == thread())
        call();
    else
        script.MySynchronize(call);
}

void DesignerDebugger::WireScriptEvents(TJuxtornScript &script)
{
    // The handlers keep plain pointers to the script and to this object, so both must stay alive
    // for as long as the script can raise events.
    TJuxtornScript *s = &script;
    script.CookieManager = &m_cookies;
    script.OnStart = [this, s](QObject *) { onUiThread(*s, [this] { ScriptStarted(); }); };
    script.OnEnd = [this, s](TProjectThread *) { onUiThread(*s, [this] { ScriptEnded(); }); };
    script.OnFinished = [this, s](QObject *) { onUiThread(*s, [this] { ScriptFinished(); }); };
    script.OnMessage = [this, s](QObject *, TMessageType type, const QString &text, quint32, quint32 time) {
        onUiThread(*s, [this, s, type, text, time] { ScriptMessage(*s, type, text, time); });
    };
    script.OnBreakPoint = [this, s](QObject *) { onUiThread(*s, [this, s] { ScriptBreakPoint(*s); }); };
    script.OnGetDesignTimeVariableValue = [this, s](const QString &actionName, const QString &variableName,
                                                     Variant &result) {
        // Capturing by reference is sound only because onUiThread returns after the call is done:
        // result belongs to the asking thread, which is held until then.
        onUiThread(*s, [&] { AskDesignTimeValue(actionName, variableName, result); });
    };
    script.OnInvalidateNode = [this, s](QObject *sender) {
        // The guarded pointer turns null if the action is deleted before the call runs; the
        // handler then only updates the commands.
        const QPointer<TJuxScriptAction> action = qobject_cast<TJuxScriptAction *>(sender);
        onUiThread(*s, [this, action] { InvalidateActionNode(action.data()); });
    };
}

void DesignerDebugger::ScriptStarted()
{
    // Cleared at the start of a run and not at its end, so StoppedByUser can still be asked after
    // the run is over.
    m_stoppedByUser = false;
    m_window.HideEditorPanel();
}

void DesignerDebugger::ScriptEnded()
{
    m_window.ShowEditorPanel();
    if (OnRunEnded)
        OnRunEnded();
}

void DesignerDebugger::ScriptFinished()
{
    m_window.RepaintTree();
    m_tabs.Watches()->Refresh();
    m_window.UpdateCommands();
}

void DesignerDebugger::ScriptMessage(TJuxtornScript &script, TMessageType type, const QString &text,
                                     quint32 profileTime)
{
    m_tabs.CallStack()->AddMessage(type, text, script.LogTimes(), profileTime);
}

void DesignerDebugger::ScriptBreakPoint(TJuxtornScript &script)
{
    m_window.UpdateCommands();
    QWidget *window = m_window.Widget();
    // The alert lasts one millisecond by its argument; zero would keep it up until the window is
    // activated.
    if (!window->isActiveWindow())
        QApplication::alert(window, 1);
    m_tabs.Watches()->Refresh();
    if (!UserChangedTab)
        m_tabs.Show(InfoTab::Watches);
    if (TJuxScriptAction *action = script.BreakPointAction()) {
        m_window.SelectPausedAction(action->objectName());
        // Stepping needs the selection it just got.
        m_window.UpdateCommands();
    }
    ++m_pausesShown;
}

void DesignerDebugger::AskDesignTimeValue(const QString &actionName, const QString &variableName,
                                          Variant &result)
{
    TJuxtornScript *script = m_window.Script();
    if (!script || !script->Running())
        return;
    // Action "Login" with variable "User" gives the key "login.user". An earlier answer under that
    // key is offered as the starting value, and a cancelled question leaves both result and the
    // stored answer as they were.
    const QString key = (actionName + u'.' + variableName).toLower();
    QString value = FDesignTimeValues.value(key);
    if (!AskUser || !AskUser(actionName, variableName, value))
        return;
    result = Variant(value);
    FDesignTimeValues.insert(key, value);
}

QString DesignerDebugger::DesignTimeValue(const QString &key) const
{
    return FDesignTimeValues.value(key.toLower());
}

bool DesignerDebugger::askWithDialog(const QString &actionName, const QString &variableName, QString &value)
{
    TDesignTimeValueForm form(actionName, variableName, m_window.Widget());
    form.SetValue(value);
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Value();
    return true;
}

void DesignerDebugger::InvalidateActionNode(TJuxScriptAction *action)
{
    if (action)
        m_window.RepaintActionNode(action);
    m_window.UpdateCommands();
}

// --- Commands ---------------------------------------------------------------------

bool DesignerDebugger::Paused() const
{
    const TJuxtornScript *script = m_window.Script();
    return script && script->Running() && script->BreakPointStatus() == bpsBreakPoint;
}

// One command with three outcomes: a paused run is resumed, a run that is not paused is left
// alone, and otherwise a new run is prepared and started. The editor is saved first in each case.
void DesignerDebugger::StartRun()
{
    m_window.SaveEditor();
    Debug = true;
    TJuxtornScript *script = m_window.Script();
    // Tested before Running, because a paused script also counts as running and would otherwise
    // return below without being resumed.
    if (Paused()) {
        if (!UserChangedTab)
            m_tabs.Show(InfoTab::CallStack);
        // The mode first: the waiting run reads it once it is released.
        script->SetExecuteMode(emRun);
        script->SetBreakPointStatus(bpsNone);
        m_window.UpdateCommands();
        return;
    }
    if (script->Running())
        return;
    // Reset only for a fresh run; resuming after a pause keeps the user's choice of tab.
    UserChangedTab = false;
    m_tabs.Show(InfoTab::CallStack);
    m_tabs.CallStack()->clear();
    script->SetDebugMode(Debug);
    script->SetExecuteMode(emRun);
    // A failed preparation ends here with a message, before Run is reached. The old call stack has
    // already been cleared by then.
    try {
        script->PrepareForRun();
    } catch (const std::exception &error) {
        ErrorMsg(QString(DesignerTexts::ErrorPreparing).replace(QStringLiteral("%s"), QString::fromUtf8(error.what())));
        m_window.UpdateCommands();
        return;
    }
    m_window.RepaintTree();
    script->Run();
    m_window.UpdateCommands();
    m_window.RepaintTree();
}

void DesignerDebugger::StopRun()
{
    TJuxtornScript *script = m_window.Script();
    if (Paused()) {
        // Set before the status changes, since the waiting run may go on as soon as it sees
        // bpsStop. Cancelling a run that is not paused leaves this flag alone.
        m_stoppedByUser = true;
        script->SetBreakPointStatus(bpsStop);
        m_window.UpdateCommands();
    } else {
        script->SetCancel(true);
    }
}

void DesignerDebugger::Continue(TBreakPointStatus how)
{
    if (!Paused())
        return;
    TJuxtornScript *script = m_window.Script();
    // The mode goes in before the status for the same reason as in StartRun.
    script->SetExecuteMode(emRun);
    script->SetBreakPointStatus(how);
    m_window.UpdateCommands();
}

void DesignerDebugger::ToggleBreakpoints()
{
    BreakpointsEnabled = !BreakpointsEnabled.load();
    m_window.UpdateCommands();
    m_window.RepaintTree();
}

void DesignerDebugger::CheckForErrors()
{
    m_window.SaveEditor();
    TJuxtornScript *script = m_window.Script();
    const WaitCursor wait;
    script->CloseDatabases();
    QListWidget *messages = m_tabs.Messages();
    TCheckErrorsObject checker;
    checker.Init(script, [messages](const QList<TCheckErrorsObject::ErrorLine> &lines) {
        // Each report replaces the whole list, so the lines passed in must be the complete set.
        messages->clear();
        for (const TCheckErrorsObject::ErrorLine &line : lines) {
            auto *item = new QListWidgetItem(line.text, messages);
            // The name is stored instead of the pointer, so an item stays usable after its action
            // is deleted. A line without an action stores an empty name.
            item->setData(ActionNameRole, line.action ? line.action->objectName() : QString());
        }
    });
    checker.Check();
    // Unlike the tab switches of a run, this one ignores UserChangedTab, because the user has just
    // asked for the check.
    if (messages->count() > 0)
        m_tabs.Show(InfoTab::Messages);
    m_window.RepaintTree();
}

void DesignerDebugger::messageChosen()
{
    QListWidgetItem *item = m_tabs.Messages()->currentItem();
    if (item)
        m_window.JumpToAction(item->data(ActionNameRole).toString());
}

// --- Debug info ---------------------------------------------------------------------

void DesignerDebugger::UserPickedTab(InfoTab tab)
{
    UserChangedTab = true;
    // The tab must be switched first: ShowDebugInfo does nothing unless the Debug info tab is
    // current.
    m_tabs.Show(tab);
    ShowDebugInfo();
}

void DesignerDebugger::ShowDebugInfo()
{
    if (m_tabs.Current() != InfoTab::DebugInfo)
        return;
    TJuxScriptAction *action = m_window.SelectedAction();
    TJuxtornScript *script = m_window.Script();
    if (!action || !script)
        return;
    // Outside a pause the tab shows the action's own comment in place of debug values.
    if (!Paused()) {
        m_tabs.DebugInfo()->setPlainText(action->Comment().join(u'\n'));
        return;
    }
    const QStringList lines = DebugValueText::DebugInfoLines(*script, *action);
    m_tabs.DebugInfo()->setPlainText(lines.join(u'\n'));
    // With no debug lines and two watches the view moves to Watches; with no lines and no watches
    // it stays on the emptied tab.
    if (lines.isEmpty() && m_tabs.Watches()->topLevelItemCount() > 0)
        m_tabs.Show(InfoTab::Watches);
}
