/*
 * Builds the name of the next numbered copy of a trigger file by scanning the copies already
 * there; no counter is kept between calls.
 */
#include "server/TriggerFileHistory.h"

#include "core/files/FileUtils.h"
#include "server/ServerTexts.h"

#include <QDir>
#include <QFileInfo>

QString TriggerFileHistory::folder(const QString &TriggerFileName)
{
    return QFileInfo(TriggerFileName).absolutePath() + u'/' + ServerTexts::HistoryFolderName + u'/';
}

QString TriggerFileHistory::nextCopyName(const QString &TriggerFileName)
{
    const QString history = folder(TriggerFileName);
    const QString fileName = QFileInfo(TriggerFileName).fileName();
    if (!DirExists(history))
        QDir().mkdir(history);

    int number = 1;
    QDateTime newest;
    QList<FoundFile> copies;
    FindFiles(QStringLiteral("*_") + fileName, history, false, true, false, copies);
    for (const FoundFile &copy : copies) {
        const QDateTime time = copy.Attributes->Time;
        // A copy with the same time as newest is passed over, so the first one found decides.
        if (newest.isValid() && time <= newest)
            continue;
        newest = time;
        // The number is everything before the first "_", so copies past
        // 9999 keep counting.
        bool ok = false;
        const int found = copy.Name.left(copy.Name.indexOf(u'_')).toInt(&ok);
        if (ok)
            number = found + 1;
    }
    // At least four digits: a newest copy "0007_" gives "0008_", "12345_" gives "12346_", and an
    // empty folder gives "0001_".
    return history + QStringLiteral("%1_").arg(number, 4, 10, QLatin1Char('0')) + fileName;
}
