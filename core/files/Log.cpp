/*
 * Filters text lines by an on/off switch, a detail level and a group list, and appends what passes
 * to one file. All settings share one mutex: the accessors lock it for a single read or write,
 * while the three-argument Write holds it from the first check to the end of the append, so a line
 * is judged and written under one consistent set of settings. Auto loads part of the settings from
 * the ini file and may go on to NewSession, which picks an unused file name.
 */
#include "core/files/Log.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/files/IniUtils.h"
#include "core/files/StoredPath.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"

#include <QFile>
#include <QtDebug>

namespace {

const QString Section = QStringLiteral("Log");

} // namespace

bool TqzLog::Enabled() const
{
    QMutexLocker locker(&m_mutex);
    return m_enabled;
}

void TqzLog::setEnabled(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_enabled = value;
}

QString TqzLog::FileName() const
{
    QMutexLocker locker(&m_mutex);
    return m_fileName;
}

void TqzLog::setFileName(const QString &value)
{
    QMutexLocker locker(&m_mutex);
    m_fileName = value;
}

QStringList TqzLog::ValidGroups() const
{
    QMutexLocker locker(&m_mutex);
    return m_validGroups;
}

void TqzLog::setValidGroups(const QStringList &value)
{
    QMutexLocker locker(&m_mutex);
    m_validGroups = value;
}

QString TqzLog::DateFormat() const
{
    QMutexLocker locker(&m_mutex);
    return m_dateFormat;
}

void TqzLog::setDateFormat(const QString &value)
{
    QMutexLocker locker(&m_mutex);
    m_dateFormat = value;
}

int TqzLog::DetailLevel() const
{
    QMutexLocker locker(&m_mutex);
    return m_detailLevel;
}

void TqzLog::setDetailLevel(int value)
{
    QMutexLocker locker(&m_mutex);
    m_detailLevel = value;
}

bool TqzLog::WriteTimeAndGroup() const
{
    QMutexLocker locker(&m_mutex);
    return m_writeTimeAndGroup;
}

void TqzLog::setWriteTimeAndGroup(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_writeTimeAndGroup = value;
}

// The date format and the detail level are not read here and keep their current values.
void TqzLog::Auto()
{
    const IniFile ini(AppIniFileName());
    const QString defaultFile = ProductDataPath() + ExtractFileNameNoExt(ExeName())
                                + QLatin1String(".log");
    QStringList groups;
    // Blank items are dropped: "Sql, ,Net" gives the groups Sql and Net. An empty value leaves the
    // list empty, which Write takes as no group filter.
    for (const QString &group : ini.readString(Section, "EnabledGroups", {}).split(u',')) {
        if (!group.trimmed().isEmpty())
            groups.append(group.trimmed());
    }
    {
        QMutexLocker locker(&m_mutex);
        m_enabled = ini.readBool(Section, "Enabled", false);
        m_fileName = StoredPath(ini.readString(Section, "FileName", defaultFile));
        m_writeTimeAndGroup = ini.readBool(Section, "TimeAndGroup", true);
        m_validGroups = groups;
    }
    // This must stay outside the block above: NewSession locks the same mutex, which is not
    // recursive, so a call with the lock held would deadlock.
    if (ini.readBool(Section, "Sessions", false))
        NewSession();
}

void TqzLog::NewSession()
{
    QMutexLocker locker(&m_mutex);
    // Without a slash the result is -1, so folder becomes empty and name the whole file name.
    const qsizetype slash = m_fileName.lastIndexOf(u'/');
    const QString folder = m_fileName.left(slash + 1);
    const QString name = m_fileName.mid(slash + 1);
    const QString extension = ExtractFileExtNoDot(name);
    const QString base = ExtractFileNameNoExt(name);
    const QString suffix = name.contains(u'.') ? u'.' + extension : QString();
    for (int number = 1;; ++number) {
        // Padded to four digits, but not cut to them: 7 gives 0007 and 12345 stays 12345.
        const QString candidate = folder + base + QStringLiteral("%1").arg(number, 4, 10, QChar(u'0'))
                                  + suffix;
        if (!QFile::exists(candidate)) {
            // Only the name is settled here; the file itself is created by the first line written.
            m_fileName = candidate;
            return;
        }
    }
}

void TqzLog::Reset()
{
    QMutexLocker locker(&m_mutex);
    if (QFile::exists(m_fileName))
        QFile::remove(m_fileName);
}

// Having no group, the text passes the group filter, but its level 0 still counts: with a detail
// level of 1 it is dropped.
void TqzLog::Write(const QString &Text)
{
    Write(QString(), Text, 0);
}

void TqzLog::Write(const QString &Group, const QString &Text)
{
    Write(Group, Text, 0);
}

void TqzLog::Write(const QString &Group, const QString &Text, int MsgLevel)
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled || MsgLevel < m_detailLevel)
        return;
    if (!Group.isEmpty() && !m_validGroups.isEmpty()
        && !m_validGroups.contains(Group, Qt::CaseInsensitive))
        return;
    // Encoded up front so that the size compared with the result of write is in bytes, not
    // characters.
    const QByteArray line = (lineOf(Group, Text) + u'\n').toUtf8();
    QFile file(m_fileName);
    // Unbuffered, so the line reaches the file in one append.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)
        || file.write(line) != line.size()) {
        qWarning("Cannot write to the log file %s: %s", qUtf8Printable(m_fileName),
                 qUtf8Printable(file.errorString()));
    }
}

// Reads two settings without locking, so the caller must hold the mutex, as Write does. The text
// "ready" without a group becomes the time followed by ";;ready".
QString TqzLog::lineOf(const QString &group, const QString &text) const
{
    if (!m_writeTimeAndGroup)
        return text;
    const QString time = DateTimeFormat::format(DateTimeCodec::now(), m_dateFormat);
    return time + u';' + group + u';' + text;
}

TqzLog &GlobalLog()
{
    // C++ initialises a local static once, even when several threads make the first call together.
    static TqzLog log;
    return log;
}
