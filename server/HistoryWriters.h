#pragma once

#include "server/HistoryReceipt.h"
#include "server/HistorySettings.h"
#include "server/THistoryDatabase.h"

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
// Hands the row over without waiting: the receipt's wait ends once the row
// is written and durable, or raises an Exception with the reason it is not.
// Raises at once for an unknown provider.
HistoryReceipt HandOver(const HistorySettings &Settings, THistoryRow Row);

// Stops every writer once it has written what was handed over to it (the
// program's stop). A later write makes a new writer.
void StopAll();

} // namespace HistoryWriters
