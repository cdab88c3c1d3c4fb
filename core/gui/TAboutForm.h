#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class TCheckNewVersionThread;
class TDownloadThread;

// The About box of the designer and the console: the product line, the
// program's version and the maker's web address; while it is open it asks
// the version page whether a newer version exists and offers to download
// the setup archive. A downloaded archive is checked against its published
// SHA-256 digest and never run: its folder opens. Transfers are HTTPS only;
// with an empty address nothing is asked. Closing the box cancels a
// transfer, and what a finishing transfer reports afterwards touches
// nothing.
class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    // The addresses come from section "About" of "Shared.ini" ("VersionUrl",
    // "DownloadUrl", "WebAddress"), empty when not set.
    explicit TAboutForm(QWidget *parent = nullptr);
    ~TAboutForm() override;

    QString ProductLine;
    // The program's version (three parts), shown and compared.
    QString Version;
    QString VersionUrl;
    // The text that precedes the latest version number on the version page.
    QString VersionPrefix;
    // The setup archive's file name, appended to DownloadUrl.
    QString ZipName;
    QString DownloadUrl;
    QString WebAddress;

    // True once the check found a newer version.
    bool DownloadOffered() const { return m_offered; }
    // The download after the save dialog (when a newer version is offered).
    void StartDownload();

    void done(int result) override;

signals:
    // The version check or the download ended and the box shows it.
    void checkFinished();
    void downloadFinished();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartCheck();
    void CheckFinished();
    void DownloadProgress();
    void DownloadFinished();
    void StopTransfers();

    QLabel *m_product;
    QLabel *m_version;
    QLabel *m_web;
    QLabel *m_status;
    QProgressBar *m_progress;
    std::unique_ptr<TCheckNewVersionThread> m_check;
    std::unique_ptr<TDownloadThread> m_download;
    bool m_started = false;
    bool m_offered = false;
    bool m_closed = false;
};

// Shows the box modally for the running program with its product line, the
// program's version (three parts), the shared version prefix and archive.
void ShowAboutBox(QWidget *Owner, const QString &ProductLine);
