#pragma once

#include <QString>

#include <memory>

class QWidget;

// Every file and folder dialog of the programs goes through this, so tests
// can answer them without a window.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // Each returns the chosen path, or an empty text when the user cancels.
    virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString ExistingFolder(QWidget *parent, const QString &caption,
                                   const QString &folder) = 0;
};

// The dialogs in force: the platform's own until another is installed.
FileDialogs &CurrentFileDialogs();
// Installs dialogs (null restores the platform's) and returns the old ones.
std::unique_ptr<FileDialogs> InstallFileDialogs(std::unique_ptr<FileDialogs> dialogs);

// Dialogs that answer from prepared paths and remember what was asked.
class ScriptedFileDialogs : public FileDialogs
{
public:
    QString OpenFileName(QWidget *, const QString &caption, const QString &folder,
                         const QString &) override;
    QString SaveFileName(QWidget *, const QString &caption, const QString &folder,
                         const QString &) override;
    QString ExistingFolder(QWidget *, const QString &caption, const QString &folder) override;

    // The next answer of any dialog; an empty text answers as Cancel.
    QString NextAnswer;
    QString LastCaption;
    QString LastFolder;

private:
    QString answer(const QString &caption, const QString &folder);
};
