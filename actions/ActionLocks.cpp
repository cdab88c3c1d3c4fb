/*
 * Keeps the locks that scripts share across threads. A numbered lock is handed out as a mutex for
 * the caller to lock, while a named lock is just an entry in a list guarded by its own mutex.
 * Taking a name that is held returns false at once, so waiting means asking again, and the taker
 * has to release the name itself.
 */
#include "actions/ActionLocks.h"

#include "core/support/Exception.h"

ActionLocks &ActionLocks::instance()
{
    static ActionLocks locks;
    return locks;
}

QRecursiveMutex &ActionLocks::NumberedLock(int Number)
{
    // Numbers count from 1: number 1 is element 0 and 5 is element 4, while 0 and 6 raise.
    if (Number < 1 || Number > int(m_numberedLocks.size()))
        throw Exception(QStringLiteral("There is no lock number %1").arg(Number));
    return m_numberedLocks[size_t(Number - 1)];
}

bool ActionLocks::AcquireNamedLock(const QString &Name, const void *Run)
{
    std::lock_guard lock(m_namedLocksMutex);
    for (const TLockObject &held : m_namedLocks) {
        if (held.Name == Name)
            return false;
    }
    m_namedLocks.push_back({Name, Run});
    return true;
}

bool ActionLocks::HoldsNamedLock(const QString &Name, const void *Run) const
{
    if (!Run)
        return false;
    std::lock_guard lock(m_namedLocksMutex);
    for (const TLockObject &held : m_namedLocks) {
        // The first match decides, because AcquireNamedLock lets a name into the list only once.
        if (held.Name == Name)
            return held.Run == Run;
    }
    return false;
}

void ActionLocks::ReleaseNamedLock(const QString &Name)
{
    std::lock_guard lock(m_namedLocksMutex);
    m_namedLocks.remove_if([&Name](const TLockObject &held) { return held.Name == Name; });
}

QStringList ActionLocks::NamedLocks() const
{
    std::lock_guard lock(m_namedLocksMutex);
    QStringList names;
    for (const TLockObject &held : m_namedLocks)
        names.append(held.Name);
    return names;
}
