/*
 * Fetches the digest and then the whole archive into memory, writes the file and checks what is on
 * disk. A failing step throws, and run() turns the exception into ErrorMsg.
 */
#include "core/gui/TDownloadThread.h"

#include "core/gui/GuiTexts.h"
#include "core/gui/HttpsFetch.h"
#include "core/gui/VersionCheck.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QSaveFile>

TDownloadThread::TDownloadThread(const QString &Url, const QString &FileName, QObject *parent)
    : QThread(parent)
    , FUrl(Url)
    , FFileName(FileName)
{
}

TDownloadThread::~TDownloadThread()
{
    Cancel();
    wait();
}

void TDownloadThread::run()
{
    FErrorMsg.clear();
    try {
        Download();
    } catch (const std::exception &error) {
        FErrorMsg = QString::fromUtf8(error.what());
    }
}

void TDownloadThread::Download()
{
    const auto cancelled = [this] { return m_cancelled.load(); };
    // The digest first: without one, no archive is taken.
    const QByteArray wanted =
        ParseSha256Text(FetchHttps(FUrl + GuiTexts::DigestSuffix, MaxDigestBytes, cancelled));
    if (wanted.isEmpty())
        throw Exception(GuiTexts::NoDigest);
    const QByteArray archive = FetchHttps(FUrl, MaxArchiveBytes, cancelled);
    // Both values are set before the signal and only once the archive is complete, so progressed
    // comes once per download.
    FProgressMax = archive.size();
    FProgress = archive.size();
    emit progressed();

    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves an
    // existing file of that name as it was.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, file.errorString()));
    // The digest is taken from the written file, not from the buffer, so damage done while writing
    // is noticed too.
    if (FileSha256(FFileName) != wanted) {
        QFile::remove(FFileName);
        throw Exception(GuiTexts::ArchiveFailedCheck);
    }
}
