/*
 * Holds the one shell object behind the desktop calls; ShowFileInFolder reaches it through
 * CurrentShellOpen, and InstallShellOpen exchanges it.
 */
#include "core/gui/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

// Returned by reference so that InstallShellOpen can swap the pointer itself. It is made on first
// use and stays non-null.
std::unique_ptr<ShellOpen> &installedShell()
{
    static std::unique_ptr<ShellOpen> shell = std::make_unique<ShellOpen>();
    return shell;
}

} // namespace

bool ShellOpen::StartDetached(const QString &Program, const QStringList &Arguments, const QString &Folder)
{
    return QProcess::startDetached(Program, Arguments, Folder);
}

bool ShellOpen::OpenUrl(const QUrl &Url)
{
    return QDesktopServices::openUrl(Url);
}

ShellOpen &CurrentShellOpen()
{
    return *installedShell();
}

std::unique_ptr<ShellOpen> InstallShellOpen(std::unique_ptr<ShellOpen> shell)
{
    if (!shell)
        shell = std::make_unique<ShellOpen>();
    // After the swap the parameter holds the former shell. References obtained from
    // CurrentShellOpen before this stay valid only as long as the caller keeps that object.
    std::swap(installedShell(), shell);
    return shell;
}

bool ShowFileInFolder(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    // For "/tmp/a.txt" this opens "/tmp"; a relative name is resolved against the current
    // directory.
    return CurrentShellOpen().OpenUrl(QUrl::fromLocalFile(QFileInfo(FileName).absolutePath()));
}

bool RecordingShellOpen::StartDetached(const QString &Program, const QStringList &Arguments,
                                       const QString &Folder)
{
    // A new start replaces the recorded one, whereas opened addresses accumulate.
    Started = QStringList{Program} + Arguments;
    StartedIn = Folder;
    return true;
}

bool RecordingShellOpen::OpenUrl(const QUrl &Url)
{
    Opened += Url;
    return true;
}
