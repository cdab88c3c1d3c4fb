/*
 * Runs a modal folder picker and hands the choice back through Folder. The dialog is fully set up
 * first, with options, starting folder, preselection and status line, and exec then blocks until
 * the user decides. Meanwhile signals do the work: entering a folder outside the root sends the
 * dialog back to it, and a changed selection updates the status line.
 */
#include "core/gui/BrowseForFolder.h"

#include "core/files/FileUtils.h"
#include "core/gui/CenterWindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

bool isInside(const QString &path, const QString &root)
{
    // Cleaned paths are compared as text, so ".." and doubled slashes are resolved, but symbolic
    // links are not.
    const QString folder = QDir::cleanPath(path);
    const QString top = QDir::cleanPath(root);
    // The added slash makes the match end at a whole folder name: /data contains /data/x but not
    // /database. The root "/" already ends with one.
    return folder == top || folder.startsWith(top.endsWith(u'/') ? top : top + u'/');
}

void keepInside(QFileDialog &dialog, const QString &root)
{
    const QString top = QDir(root).absolutePath();
    dialog.setDirectory(top);
    // top is captured by value because the slot runs after this function has returned; the
    // connection ends with the dialog.
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, top](const QString &entered) {
                         if (!isInside(entered, top))
                             dialog.setDirectory(top);
                     });
}

void addStatusLine(QFileDialog &dialog, const QString &initial)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    // The new row needs a grid layout; with another kind the dialog simply has no status line.
    if (!grid)
        return;
    auto *status = new QLabel(initial, &dialog);
    status->setObjectName(QStringLiteral("status"));
    grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    QObject::connect(&dialog, &QFileDialog::currentChanged, status, &QLabel::setText);
}

// Centres the picker when it is shown, once its size is settled.
class CentreOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            CenterWindow(qobject_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool BrowseForFolder(const QString &Title, const QString &Root, QString &Folder, bool ShowStatus)
{
    QFileDialog dialog(QApplication::activeWindow(), Title);
    // Our own dialog, so that it can carry the status line and keep to Root.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!Root.isEmpty())
        keepInside(dialog, Root);
    const QString current = QDir(Folder).absolutePath();
    // A folder that exists but lies outside Root is not preselected, so the picker then opens at
    // Root.
    const bool preselect = DirExists(Folder)
                           && (Root.isEmpty() || isInside(current, QDir(Root).absolutePath()));
    if (preselect)
        dialog.selectFile(current);
    if (ShowStatus)
        addStatusLine(dialog, preselect ? current : QString());
    // Declared after dialog and so destroyed before it; Qt drops a destroyed object from the event
    // filters.
    CentreOnShow centring;
    dialog.installEventFilter(&centring);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Folder = dialog.selectedFiles().first();
    return true;
}
