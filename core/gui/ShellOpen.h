#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

// What the programs hand to the desktop: starting another program detached,
// opening a folder or a web address with the desktop's default program.
// Everything goes through the one installed object, so tests can record it.
class ShellOpen
{
public:
    virtual ~ShellOpen() = default;

    // Starts Program with each argument as one argument (no shell, no
    // splitting) in Folder; false when it cannot be started.
    virtual bool StartDetached(const QString &Program, const QStringList &Arguments, const QString &Folder);
    virtual bool OpenUrl(const QUrl &Url);
};

ShellOpen &CurrentShellOpen();
// Installs another (null restores the desktop's) and returns the old one.
std::unique_ptr<ShellOpen> InstallShellOpen(std::unique_ptr<ShellOpen> shell);

// Opens the folder of FileName with the desktop's file manager; false when
// that did not work. Linux file managers have no common way to select the
// file, so the folder opens without a selection.
bool ShowFileInFolder(const QString &FileName);

// A shell that only remembers what it was asked (tests).
class RecordingShellOpen : public ShellOpen
{
public:
    bool StartDetached(const QString &Program, const QStringList &Arguments, const QString &Folder) override;
    bool OpenUrl(const QUrl &Url) override;

    QStringList Started; // program, then its arguments, each as one line
    QString StartedIn;
    QList<QUrl> Opened;
};
