/*
 * Keeps one provider of file dialogs for the whole process, which callers reach by reference and
 * can exchange. The platform provider forwards to QFileDialog's static functions; the scripted one
 * sends all three questions through one helper that records them and hands out a prepared path.
 */
#include "core/gui/FileDialogs.h"

#include <QFileDialog>

namespace {

class PlatformFileDialogs : public FileDialogs
{
public:
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
    QString ExistingFolder(QWidget *parent, const QString &caption, const QString &folder) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, folder);
    }
};

std::unique_ptr<FileDialogs> &installedDialogs()
{
    // Created at first use, so the platform dialogs exist however early another static asks for
    // them.
    static std::unique_ptr<FileDialogs> dialogs = std::make_unique<PlatformFileDialogs>();
    return dialogs;
}

} // namespace

FileDialogs &CurrentFileDialogs()
{
    return *installedDialogs();
}

std::unique_ptr<FileDialogs> InstallFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    // The slot must not become empty, because CurrentFileDialogs dereferences it without a check.
    if (!dialogs)
        dialogs = std::make_unique<PlatformFileDialogs>();
    // After the swap the parameter owns the previous dialogs; if the caller drops the result,
    // references taken earlier from CurrentFileDialogs dangle.
    std::swap(installedDialogs(), dialogs);
    return dialogs;
}

QString ScriptedFileDialogs::OpenFileName(QWidget *, const QString &caption,
                                          const QString &folder, const QString &)
{
    return answer(caption, folder);
}

QString ScriptedFileDialogs::SaveFileName(QWidget *, const QString &caption,
                                          const QString &folder, const QString &)
{
    return answer(caption, folder);
}

QString ScriptedFileDialogs::ExistingFolder(QWidget *, const QString &caption,
                                            const QString &folder)
{
    return answer(caption, folder);
}

QString ScriptedFileDialogs::answer(const QString &caption, const QString &folder)
{
    LastCaption = caption;
    LastFolder = folder;
    // Empties the answer as it is read, so a prepared path serves one dialog and the next one gets
    // Cancel unless it is set again.
    return std::exchange(NextAnswer, QString());
}
