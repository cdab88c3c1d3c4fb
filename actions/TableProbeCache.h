#pragma once

#include "actions/TableProbe.h"

#include <memory>

class TConnection;
class TJuxtornScript;

// The probes of the tables the change actions write, made once per table
// and connection in a run rather than once per row: an insert in a loop of
// ten thousand passes looks the table up once. Several scripts run on
// several threads at once, each with its own connections, so the store is
// shared under a lock.
//
// A probe is forgotten when a run of its script starts, when the close
// action closes its connection (the next open may reach another database)
// and when the execute action ran a statement on it (which may have changed
// a table).
namespace TableProbeCache {

// The probe of the table of that name (as the template gave it) on the
// connection, made on first use.
std::shared_ptr<const TableProbe> Probe(TConnection *connection, const QString &tableName);

void Forget(const TConnection *connection);
// Forgets the probes of every connection of the script's databases.
void ForgetScript(TJuxtornScript *project);

} // namespace TableProbeCache
