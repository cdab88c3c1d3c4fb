#pragma once

#include "core/script/TExecuteStatus.h"

#include <QString>

#include <functional>
#include <mutex>
#include <thread>

class TJuxtornScript;

// The work of one run of a script: on a thread of its own (Start) or inline
// on the caller's thread (Execute). The script owns the object and joins its
// thread; it never frees itself.
class TProjectThread
{
public:
    explicit TProjectThread(TJuxtornScript *project);
    // Joins the thread when one was started.
    ~TProjectThread();
    TProjectThread(const TProjectThread &) = delete;
    TProjectThread &operator=(const TProjectThread &) = delete;

    // Runs Execute on a new thread.
    void Start();
    // The run: the top-level actions in order, the way the run ended as
    // status and error text, then the script's end-of-run work.
    void Execute();
    // Waits until a started thread has ended; returns at once otherwise.
    // Never called from the thread itself.
    void WaitFor();
    // Runs the call synchronised with the main thread.
    void MySynchronize(const std::function<void()> &AMethod);

    TJuxtornScript *const FProject;
    TExecuteStatus FStatus = esNone;
    QString FErrorMessage;

private:
    void RunActions();

    std::thread m_thread;
    std::mutex m_joinMutex;
};
