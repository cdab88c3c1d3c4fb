#include "designer/DesignerFileCommands.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/RecentFiles.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerTexts.h"
#include "designer/TPasswordForm.h"

#include <QFileInfo>
#include <QWidget>

DesignerFileCommands::DesignerFileCommands(DesignerDocument &document, Window &window,
                                           const QString &settingsFileName, QMenu *fileMenu)
    : m_document(document)
    , m_window(window)
    , m_settingsFileName(settingsFileName)
    , m_fileMenu(fileMenu)
    , m_recentFiles(new TqzRecentFiles(this))
{
    m_recentFiles->setMaxItems(4);
    connect(m_recentFiles, &TqzRecentFiles::OnMenuClick, this, &DesignerFileCommands::openRecent);
    RunCommand([this] { m_recentFiles->ReadIni(m_settingsFileName); });
    m_recentFiles->BuildMenu(m_fileMenu);
}

void DesignerFileCommands::Start(const QStringList &arguments)
{
    const QStringList &recent = m_recentFiles->Files();
    if (!arguments.isEmpty())
        FileToOpen = arguments.first();
    else if (!recent.isEmpty() && QFileInfo(recent.first()).isFile())
        FileToOpen = recent.first();
    RunCommand([this] { newScript(); });
    if (!FileToOpen.isEmpty() && QFileInfo(FileToOpen).isFile())
        PostOpenRequest();
    else
        m_window.UpdateCommands();
}

void DesignerFileCommands::New()
{
    m_window.SaveEditor();
    newScript();
}

void DesignerFileCommands::newScript()
{
    CheckSaveChanges();
    m_window.ForgetScript();
    m_document.New();
    m_window.ShowScript();
    m_window.SetTitle(DesignerTexts::Untitled);
}

void DesignerFileCommands::CheckSaveChanges()
{
    m_document.CheckSaveChanges([this] {
        Save();
        // A save that did not happen (its dialog cancelled, or a reload
        // chosen instead) must not let the command drop the changes.
        if (m_document.Script()->Changed)
            throw EAbort();
    });
}

void DesignerFileCommands::Open()
{
    m_window.SaveEditor();
    CheckSaveChanges();
    const QString &current = m_document.Script()->FileName;
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString fileName = CurrentFileDialogs().OpenFileName(m_window.Widget(), QString(), folder,
                                                               DesignerTexts::ScriptFilter);
    if (!fileName.isEmpty())
        OpenScriptFile(fileName);
}

void DesignerFileCommands::OpenScriptFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return;
    m_window.HideScript();
    newScript();
    m_window.SetTitle(fileName);
    // The tree shows the script again once it is read.
    m_window.HideScript();
    try {
        m_document.Open(fileName, [this](const QString &password) {
            return TPasswordForm::Ask(password, m_window.Widget());
        });
    } catch (...) {
        // The window holds an empty untitled script, as after New.
        newScript();
        throw;
    }
    m_window.ShowScript();
    m_document.Script()->Changed = false;
    showInRecentFiles(fileName);
    m_window.UpdateCommands();
}

void DesignerFileCommands::Save()
{
    if (!m_document.Script()->FileName.isEmpty())
        saveScript();
    else
        SaveAs();
}

void DesignerFileCommands::SaveAs()
{
    TJuxtornScript *script = m_document.Script();
    const QString folder
        = script->FileName.isEmpty() ? QString() : QFileInfo(script->FileName).absolutePath();
    // The dialog adds the suffix to a name typed without one before it asks
    // about overwriting: the name it returns is the file written.
    const QString fileName = CurrentFileDialogs().SaveFileName(m_window.Widget(), QString(), folder,
                                                               DesignerTexts::ScriptFilter);
    if (fileName.isEmpty())
        return;
    const QString oldName = script->FileName;
    script->FileName = fileName;
    try {
        saveScript();
    } catch (...) {
        // The title still names the old file; so does the script again.
        script->FileName = oldName;
        throw;
    }
    m_window.SetTitle(fileName);
}

void DesignerFileCommands::saveScript()
{
    m_window.SaveEditor();
    TJuxtornScript *script = m_document.Script();
    if (m_document.ChangedOnDisk() && YesNoMsg(DesignerTexts::ModifiedByAnotherProgram)) {
        FileToOpen = script->FileName;
        PostOpenRequest();
        return;
    }
    m_window.ShowEditorAgain();
    const QString notes = m_window.NotesText();
    script->Notes = notes.isEmpty() ? QStringList() : notes.split(u'\n');
    script->SaveToFile();
    showInRecentFiles(script->FileName);
}

void DesignerFileCommands::showInRecentFiles(const QString &fileName)
{
    m_recentFiles->AddItem(fileName);
    m_recentFiles->BuildMenu(m_fileMenu);
}

void DesignerFileCommands::openRecent(QAction *item)
{
    const QString fileName = item->data().toString();
    // The menu entries are rebuilt below, the clicked one with them: the
    // work waits until the click is over.
    QMetaObject::invokeMethod(
        this,
        [this, fileName] {
            m_window.RunGuarded([&] {
                m_window.SaveEditor();
                OpenScriptFile(fileName);
                showInRecentFiles(fileName);
                m_recentFiles->WriteIni(m_settingsFileName);
            });
        },
        Qt::QueuedConnection);
}

void DesignerFileCommands::Exit()
{
    if (m_document.Script()->Running() && !YesNoMsg(DesignerTexts::StillRunning))
        return;
    // Through the window's own closing, so unsaved changes are asked for.
    m_window.Widget()->close();
}

void DesignerFileCommands::PostOpenRequest()
{
    QMetaObject::invokeMethod(this, [this] { openRequest(); }, Qt::QueuedConnection);
}

void DesignerFileCommands::openRequest()
{
    if (FileToOpen.isEmpty())
        return;
    m_window.RunGuarded([this] { OpenScriptFile(FileToOpen); });
}
