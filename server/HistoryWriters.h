#pragma once

#include "server/HistorySettings.h"
#include "server/THistoryDatabase.h"

#include <future>
#include <memory>

class HistoryWriter;

// The program's history writers: one per history database, made when that
// database is first used, so every run of the program writes its row
// through the one connection of its database.
namespace HistoryWriters {

// The writer of the database the settings name now; raises Exception for
// an unknown provider.
std::shared_ptr<HistoryWriter> Of(const HistorySettings &Settings);

// Hands the row to the writer of its database and waits until it is
// written; raises Exception with the reason it was not.
void Write(const HistorySettings &Settings, THistoryRow Row);
// Hands the row over without waiting: the future is ready once the row is
// written, or holds an Exception with the reason it was not. Raises at once
// for an unknown provider.
std::future<void> HandOver(const HistorySettings &Settings, THistoryRow Row);

// Stops every writer once it has written what was handed over to it (the
// program's stop). A later write makes a new writer.
void StopAll();

} // namespace HistoryWriters
