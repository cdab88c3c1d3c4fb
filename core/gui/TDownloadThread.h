#pragma once

#include <QString>
#include <QThread>

#include <atomic>

// Downloads the setup archive on its own thread over HTTPS, together with
// its published SHA-256 digest (the archive's address + ".sha256"), writes
// it to FileName and checks it: an archive that does not match is deleted.
// ErrorMsg is empty after a good download. The owner learns the end through
// QThread::finished, cancels with Cancel and joins the thread before it
// lets go of it.
class TDownloadThread : public QThread
{
    Q_OBJECT

public:
    TDownloadThread(const QString &Url, const QString &FileName, QObject *parent = nullptr);
    ~TDownloadThread() override;

    // The largest archive taken.
    static constexpr qint64 MaxArchiveBytes = 512LL * 1024 * 1024;
    static constexpr qint64 MaxDigestBytes = 4096;

    QString FileName() const { return FFileName; }
    qint64 Progress() const { return FProgress; }
    qint64 ProgressMax() const { return FProgressMax; }
    // Read once the thread has finished.
    QString ErrorMsg() const { return FErrorMsg; }

    void Cancel() { m_cancelled = true; }

signals:
    // Bytes arrived (Progress of ProgressMax); from the worker thread.
    void progressed();

protected:
    void run() override;

private:
    void Download();

    QString FUrl;
    QString FFileName;
    std::atomic<qint64> FProgress{0};
    std::atomic<qint64> FProgressMax{0};
    QString FErrorMsg;
    std::atomic<bool> m_cancelled{false};
};
