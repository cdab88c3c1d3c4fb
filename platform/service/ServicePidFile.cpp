/*
 * Keeps a process id as a line of decimal text, replacing the file as a whole and reading anything
 * unusable as 0.
 */
#include "platform/service/ServicePidFile.h"

#include "core/support/Exception.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

ServicePidFile::ServicePidFile(QString FileName)
    : m_fileName(std::move(FileName))
{
}

void ServicePidFile::Write() const
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
    // The result needs no check here: QSaveFile remembers a failed write, and commit then fails
    // and leaves the old file in place.
    file.write(QByteArray::number(qint64(::getpid())) + '\n');
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
}

void ServicePidFile::Remove() const
{
    if (Read() == ::getpid())
        QFile::remove(m_fileName);
}

pid_t ServicePidFile::Read() const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}
