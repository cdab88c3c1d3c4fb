#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// Appends text lines to a log file, filtered by group and detail level.
// Every line of every thread is serialised by one lock; the file is opened
// and closed for each line, so other programs may read it between lines.
// A line that cannot be written is reported as a warning and dropped: the
// log never fails the work that writes to it.
class TqzLog
{
public:
    bool Enabled() const;
    void setEnabled(bool value);
    QString FileName() const;
    void setFileName(const QString &value);
    // When not empty, only lines of these groups (ignoring case) and lines
    // without group are written.
    QStringList ValidGroups() const;
    void setValidGroups(const QStringList &value);
    // The date-time pattern of the line prefix.
    QString DateFormat() const;
    void setDateFormat(const QString &value);
    // Lines of a lower level are not written.
    int DetailLevel() const;
    void setDetailLevel(int value);
    bool WriteTimeAndGroup() const;
    void setWriteTimeAndGroup(bool value);

    // Configures the log from section "Log" of the program's ini file.
    void Auto();
    // Moves to a new numbered file beside the current one: the first of
    // name0001.ext, name0002.ext, ... that does not exist.
    void NewSession();
    // Deletes the log file.
    void Reset();

    void Write(const QString &Text);
    void Write(const QString &Group, const QString &Text);
    void Write(const QString &Group, const QString &Text, int MsgLevel);

private:
    QString lineOf(const QString &group, const QString &text) const;

    mutable QMutex m_mutex;
    bool m_enabled = false;
    QString m_fileName;
    QStringList m_validGroups;
    QString m_dateFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    int m_detailLevel = 0;
    bool m_writeTimeAndGroup = true;
};

// The log of the process, created on first use.
TqzLog &GlobalLog();
