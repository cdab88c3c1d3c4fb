#include "server/TTriggerThread.h"

#include "server/TJuxtornTrigger.h"

#include <thread>

TTriggerThread::TTriggerThread(std::shared_ptr<TJuxtornTrigger> ATrigger)
    : m_trigger(std::move(ATrigger))
{
}

TTriggerThread::~TTriggerThread()
{
    if (m_trigger)
        m_trigger->ThreadEnded();
}

void TTriggerThread::Start(std::unique_ptr<TTriggerThread> Thread)
{
    std::thread([thread = std::move(Thread)]() mutable {
        thread->Execute();
        thread.reset();
    }).detach();
}

void TTriggerThread::RunAndWait()
{
    Execute();
}

void TTriggerThread::RunToFree(std::unique_ptr<TTriggerThread> Thread)
{
    if (Thread)
        Thread->m_trigger.reset();
}

void TTriggerThread::Execute()
{
}
