#pragma once

// Shared set-up of the debugger's widget tests: the designer's program
// hooks (run events reach the window's thread through them), a designer
// window showing a script made by the test, and waits that keep the
// window's events flowing.

#include "core/script/TJuxtornScript.h"
#include "designer/DesignerProgram.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <memory>

// Starts the designer's program hooks for one test.
class DesignerProgramHooks
{
public:
    DesignerProgramHooks() { StartDesignerProgram(); }
    ~DesignerProgramHooks() { EndDesignerProgram(); }
};

// Handles the window's events until the condition holds (false after a
// minute).
inline bool WaitWithEvents(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// A designer window with a script that build fills, saved to a file in the
// test folder and opened through the Open command.
struct DebuggerTestBed
{
    DesignerProgramHooks hooks;
    DesignerTestBed bed;
    std::unique_ptr<TMainDesignerForm> form;

    explicit DebuggerTestBed(const std::function<void(TJuxtornScript &)> &build,
                             const QString &fileName = QStringLiteral("debug.juxscript"))
    {
        TJuxtornScript script;
        build(script);
        script.FileName = bed.folder.path() + u'/' + fileName;
        script.SaveToFile();
        form = std::make_unique<TMainDesignerForm>();
        form->show();
        QCoreApplication::processEvents();
        bed.dialogs->NextAnswer = script.FileName;
        form->Command(DesignerCommandId::Open)->trigger();
    }

    ~DebuggerTestBed()
    {
        if (form) {
            form->close();
            form.reset();
        }
    }

    TJuxtornScript &Script() const { return *form->FProject(); }
    void Trigger(DesignerCommandId id) const { form->Command(id)->trigger(); }
    // Waits until the run pauses at the action and the window has shown
    // that pause.
    bool WaitPausedAt(const QString &name)
    {
        const bool paused = WaitWithEvents([&] {
            TJuxScriptAction *action = Script().BreakPointAction();
            return form->Debugger().Paused() && action && action->objectName() == name
                   && form->Debugger().PausesShown() > m_pausesSeen;
        });
        m_pausesSeen = form->Debugger().PausesShown();
        return paused;
    }
    bool WaitIdle() const
    {
        return WaitWithEvents([&] { return !Script().Busy(); });
    }

private:
    int m_pausesSeen = 0;
};
