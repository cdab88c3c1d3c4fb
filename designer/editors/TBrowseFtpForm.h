#pragma once

#include "platform/net/FtpClient.h"

#include <QDialog>

#include <memory>

class QListWidget;

// Walks the folders of an FTP server from the one the login placed the
// connection in, and answers a path relative to that folder. Folders are
// told from files by the size the server gives (one request per entry):
// an entry without one is a folder. The connection is the dialog's and ends
// with it; all traffic runs on the user-interface thread under the
// hourglass.
class TBrowseFtpForm : public QDialog
{
    Q_OBJECT

public:
    TBrowseFtpForm(const FtpOptions &Options, QWidget *parent = nullptr);
    ~TBrowseFtpForm() override;

    QListWidget *eFolders;
    QListWidget *eFiles;
    // The starting folder, always ending with "/".
    QString RootFolder;

    // Connects and logs in; a failure raises.
    void Connect();
    // Takes the login folder as the root and lists it.
    void Prepare();
    // Prepare, then the dialog: its modal result.
    int Execute();

    // The relative folder followed by the selected file (folder), or the
    // relative folder alone when none is selected.
    QString FileName() const;
    QString Folder() const;
    QString CurrentFolder() const { return m_current; }

    // ".." goes to the parent folder, any other entry into that folder;
    // then the lists are read again.
    void OpenFolder(const QString &Entry);
    void RefreshListing();

    // The folder below the root: Current without the root's length, then
    // "/" when anything is left ("/home/" and "/home/in/daily" give
    // "in/daily/").
    static QString RelativeFolder(const QString &Current, const QString &Root);
    static QString ParentFolder(const QString &Folder);
    static QString ChildFolder(const QString &Folder, const QString &Name);

private:
    void FolderDoubleClicked();

    std::unique_ptr<FtpClient> m_ftp;
    QString m_current;
};
