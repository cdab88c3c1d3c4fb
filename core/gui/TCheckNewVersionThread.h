#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// Fetches the version page on its own thread and lets OnCheck decide from
// the page (on that thread) whether a newer version exists. The owner
// learns the end through QThread::finished, cancels with Cancel and joins
// the thread before it lets go of it.
class TCheckNewVersionThread : public QThread
{
    Q_OBJECT

public:
    explicit TCheckNewVersionThread(const QString &Url, QObject *parent = nullptr);
    ~TCheckNewVersionThread() override;

    // The longest version page read.
    static constexpr qint64 MaxPageBytes = 1024 * 1024;

    // Read these once the thread has finished.
    QString UrlData() const { return FUrlData; }
    bool NewVersion() const { return FNewVersion; }
    QString Msg() const { return FMsg; }

    // Decides from the page; runs on the worker thread.
    std::function<void(TCheckNewVersionThread *Sender, bool &NewVersion)> OnCheck;

    void Cancel() { m_cancelled = true; }

protected:
    void run() override;

private:
    QString FUrl;
    QString FUrlData;
    bool FNewVersion = false;
    QString FMsg;
    std::atomic<bool> m_cancelled{false};
};
