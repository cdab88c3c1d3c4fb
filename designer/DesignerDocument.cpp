#include "designer/DesignerDocument.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/FileMD5.h"
#include "core/support/Notifier.h"
#include "designer/DesignerTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

DesignerDocument::DesignerDocument()
    : m_script(std::make_unique<TJuxtornScript>())
{
    m_script->TriggeredBy = DesignerTexts::TriggeredBy;
}

DesignerDocument::~DesignerDocument()
{
    // The window around the document is going: its events are not handled
    // any more. The run is told to stop, and the script's destructor waits
    // for it, releasing the calls the run waits for on this thread.
    RequestStop();
    m_script.reset();
}

void DesignerDocument::New()
{
    auto script = std::make_unique<TJuxtornScript>();
    script->TriggeredBy = DesignerTexts::TriggeredBy;
    if (OnNewScript)
        OnNewScript(*script);
    // A run hands its events to this thread: freeing the script while the
    // run waits for one of them would wait for ever.
    StopRunAndWait();
    m_script = std::move(script);
    m_changesDropped = false;
}

void DesignerDocument::RequestStop()
{
    if (m_script->BreakPointStatus() == bpsBreakPoint)
        m_script->SetBreakPointStatus(bpsStop);
    else
        m_script->SetCancel(true);
}

void DesignerDocument::StopRunAndWait(const std::function<void()> &stopRequested)
{
    if (!m_script->Busy())
        return;
    RequestStop();
    if (stopRequested)
        stopRequested();
    while (m_script->Busy()) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
}

void DesignerDocument::CheckSaveChanges(const std::function<void()> &save)
{
    if (!m_script->Changed || m_changesDropped)
        return;
    switch (YesNoCancelMsg(DesignerTexts::SaveChanges)) {
    case mrYes:
        save();
        break;
    case mrNo:
        m_changesDropped = true;
        break;
    default:
        throw EAbort();
    }
}

void DesignerDocument::Open(const QString &fileName,
                            const std::function<bool(const QString &password)> &askPassword)
{
    try {
        m_script->FileName = fileName;
        m_script->LoadFromFile();
        if (!m_script->FilePassword.isEmpty()
            && !(askPassword && askPassword(m_script->FilePassword)))
            throw EAbort();
        m_script->Changed = false;
    } catch (...) {
        New();
        throw;
    }
}

bool DesignerDocument::ChangedOnDisk() const
{
    const QString &fileName = m_script->FileName;
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    return FileMD5(fileName).compare(m_script->Crc(), Qt::CaseInsensitive) != 0;
}

QString DesignerDocument::WindowTitle(const QString &text)
{
    if (text.isEmpty())
        return DesignerTexts::ProgramTitle;
    return text + DesignerTexts::TitleSeparator + DesignerTexts::ProgramTitle;
}
