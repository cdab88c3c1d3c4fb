#include "server/ErrorLog.h"

#include "core/files/FileUtils.h"
#include "server/ServerTexts.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

namespace {

QMutex errorLogLock;

} // namespace

QString ErrorLogFileName()
{
    return ProductDataPath() + ServerTexts::ErrorLogFileName;
}

void LogError(const QString &Text)
{
    // One entry is one line, so a console reading line by line keeps it whole.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    const QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8()
                            + ": " + text.toUtf8() + "\n";
    QMutexLocker lock(&errorLogLock);
    QFile file(ErrorLogFileName());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}
