#pragma once

#include "platform/data/SqlDatabaseHandle.h"

#include <QString>

#include <memory>

// Open database connections that script runs leave for the next run on the
// same thread, so a run does not open and close its databases every time.
//
// Each thread has a pool of its own: a Qt SQL connection is used only on the
// thread that opened it, so a connection kept by a run is taken again only by
// a later run on that thread (a keep-alive HTTP connection's thread, a run
// thread) and closed on it. A connection is found again by its key, which the
// connection kind makes from its class and its settings as they are used
// (templates expanded, the password included), hashed.
//
// A pool holds at most MaxConnections connections, the least recently kept
// going first, and closes a connection nobody took for IdleSeconds: whenever
// the thread next takes or keeps one, and at the latest when the thread ends.
namespace ThreadConnectionPool {

struct Limits
{
    // Connections kept per thread; 0 keeps none.
    int MaxConnections = 4;
    // How long a kept connection may wait unused before it is closed.
    int IdleSeconds = 60;
};

// The limits of every thread's pool; the server sets them from its settings
// at its start.
void SetLimits(const Limits &Value);
Limits CurrentLimits();

// The calling thread's connection of that key, taken out of the pool; null
// when it keeps none.
std::unique_ptr<SqlDatabaseHandle> Take(const QString &Key);

// Keeps an open connection of the calling thread for a later Take. A full
// pool closes its least recently kept connection first; a connection that is
// closed or belongs to another thread is not kept (it is freed).
void Keep(const QString &Key, std::unique_ptr<SqlDatabaseHandle> Connection);

// The number of connections the calling thread keeps.
int Count();

// Closes every connection the calling thread keeps.
void CloseAll();

} // namespace ThreadConnectionPool
