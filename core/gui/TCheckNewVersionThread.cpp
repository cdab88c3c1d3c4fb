/*
 * Fetches the page, lets OnCheck give the verdict, and turns an exception into Msg, since one
 * leaving run() would end the program.
 */
#include "core/gui/TCheckNewVersionThread.h"

#include "core/gui/HttpsFetch.h"

TCheckNewVersionThread::TCheckNewVersionThread(const QString &Url, QObject *parent)
    : QThread(parent)
    , FUrl(Url)
{
}

TCheckNewVersionThread::~TCheckNewVersionThread()
{
    // Joined here so that run() cannot touch members already destroyed.
    Cancel();
    wait();
}

void TCheckNewVersionThread::run()
{
    FNewVersion = false;
    try {
        FUrlData = QString::fromUtf8(FetchHttps(FUrl, MaxPageBytes, [this] { return m_cancelled.load(); }));
        if (OnCheck)
            OnCheck(this, FNewVersion);
    } catch (const std::exception &error) {
        FMsg = QString::fromUtf8(error.what());
    }
}
