/*
 * Keeps a trigger's script object, cookies and links, and counts its runs in progress.
 * PrepareThread makes a run, which goes to Run for a thread of its own or to RunAndWait for the
 * calling thread. Both raise the count first; a run started by Run lowers it in the TTriggerThread
 * destructor, while RunAndWait lowers it itself. Script and cookies have separate mutexes, so
 * storing cookies does not wait for GetProject to read a file.
 */
#include "server/TJuxtornTrigger.h"

#include "core/files/StoredPath.h"
#include "core/script/TExecuteStatus.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"

#include <QFile>

TJuxtornTrigger::TJuxtornTrigger(QObject *owner)
    : TComponent(owner)
{
}

TJuxtornTrigger::~TJuxtornTrigger() = default;

void TJuxtornTrigger::SetEnabled(bool Value)
{
    m_enabled = Value;
}

void TJuxtornTrigger::SetActive(bool Value)
{
    m_active = Value;
}

QString TJuxtornTrigger::ScriptFileName() const
{
    QMutexLocker lock(&m_projectMutex);
    return m_scriptFileName;
}

void TJuxtornTrigger::SetScriptFileName(const QString &Value)
{
    QMutexLocker lock(&m_projectMutex);
    if (Value != m_scriptFileName)
        m_project.reset();
    m_scriptFileName = Value;
}

TJuxtornScript *TJuxtornTrigger::GetProject()
{
    // Held while the file is read, so callers arriving together get one script object. The trigger
    // keeps ownership: the pointer is valid until ReloadProject or a different script name drops
    // the script.
    QMutexLocker lock(&m_projectMutex);
    if (!m_project) {
        auto project = std::make_unique<TJuxtornScript>();
        if (!m_scriptFileName.isEmpty() && QFile::exists(StoredPath(m_scriptFileName))) {
            project->FileName = m_scriptFileName;
            project->LoadFromFileReadOnly();
        }
        // Stored only after loading, so a load that throws leaves m_project empty and the next
        // call tries again.
        m_project = std::move(project);
    }
    return m_project.get();
}

void TJuxtornTrigger::ReloadProject()
{
    QMutexLocker lock(&m_projectMutex);
    m_project.reset();
}

void TJuxtornTrigger::SaveState(TMemIniFile &)
{
}

void TJuxtornTrigger::LoadState(const TMemIniFile &)
{
}

std::unique_ptr<TTriggerThread> TJuxtornTrigger::PrepareThread()
{
    return std::make_unique<TTriggerThread>(shared_from_this());
}

void TJuxtornTrigger::Run(std::unique_ptr<TTriggerThread> Thread)
{
    if (!Thread)
        return;
    // Counted before the start; otherwise a short run could end first and take the count to -1.
    ThreadStarted();
    TTriggerThread::Start(std::move(Thread));
}

int TJuxtornTrigger::RunAndWait(std::unique_ptr<TTriggerThread> Thread)
{
    if (!Thread)
        return int(esNone);
    int status = int(esNone);
    try {
        status = RunAndWait(*Thread);
    } catch (...) {
        // The inner RunAndWait has already taken the count from 0 to 1 and back; RunToFree keeps
        // the destructor from lowering it again.
        TTriggerThread::RunToFree(std::move(Thread));
        throw;
    }
    TTriggerThread::RunToFree(std::move(Thread));
    return status;
}

int TJuxtornTrigger::RunAndWait(TTriggerThread &Thread)
{
    ThreadStarted();
    try {
        Thread.RunAndWait();
    } catch (...) {
        // Without this a failed run would stay counted, and a TTimeTrigger, due only at a count of
        // 0, would not be due again.
        ThreadEnded();
        throw;
    }
    ThreadEnded();
    return int(Thread.Status);
}

QString TJuxtornTrigger::GetInformation() const
{
    QStringList lines{ServerTexts::InformationTrigger.arg(GetTriggerDescription()),
                      ServerTexts::InformationName.arg(Name())};
    if (!Description.isEmpty())
        lines += ServerTexts::InformationDescription.arg(Description);
    return lines.join(QStringLiteral("\r\n"));
}

bool TJuxtornTrigger::ShouldExecuteAt(double) const
{
    return false;
}

bool TJuxtornTrigger::ShouldExecute() const
{
    return ShouldExecuteAt(TriggerClock::now());
}

void TJuxtornTrigger::SaveCookies(const TCookieManager &CookieManager)
{
    QMutexLocker lock(&m_cookieMutex);
    CookiesToList(m_cookies, CookieManager);
}

void TJuxtornTrigger::LoadCookies(TCookieManager &CookieManager)
{
    QMutexLocker lock(&m_cookieMutex);
    CookiesFromList(m_cookies, CookieManager);
}

void TJuxtornTrigger::SetLinks(TJuxtornServerFile *serverFile, TJuxtornTriggerGroup *group)
{
    // Two separate atomic stores: another thread may briefly see the new file with the old group.
    m_serverFile = serverFile;
    m_group = group;
}
