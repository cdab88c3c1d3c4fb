#pragma once

#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <array>
#include <list>
#include <mutex>

// One entry of the named locks: a lock name held at the moment.
struct TLockObject
{
    QString Name;
    // The run that holds it (its script), so that the same run asking
    // again is told instead of waiting for itself; null when not known.
    const void *Run = nullptr;
};

// The locks that every script of the process shares, made once when the
// program starts (RegisterActionClasses makes it): the lock the write-to-file
// action holds while it writes, five numbered locks (re-entrant for the
// thread that holds them) and the named locks (not re-entrant).
class ActionLocks
{
public:
    static ActionLocks &instance();

    QMutex &WriteFileLock() { return m_writeFileLock; }
    // Lock number 1 to 5; any other number raises.
    QRecursiveMutex &NumberedLock(int Number);

    // Takes the name when no one holds it: true when taken. Names compare with
    // regard to case.
    bool AcquireNamedLock(const QString &Name, const void *Run = nullptr);
    // True when the run holds the name (a null run holds nothing).
    bool HoldsNamedLock(const QString &Name, const void *Run) const;
    // Gives the name back; a name not held is ignored.
    void ReleaseNamedLock(const QString &Name);
    QStringList NamedLocks() const;

    ActionLocks(const ActionLocks &) = delete;
    ActionLocks &operator=(const ActionLocks &) = delete;

private:
    ActionLocks() = default;

    QMutex m_writeFileLock;
    std::array<QRecursiveMutex, 5> m_numberedLocks;
    mutable std::mutex m_namedLocksMutex;
    std::list<TLockObject> m_namedLocks;
};
