/*
 * Copies the history fields of a trigger file into a plain value, so its users need not keep the
 * file object.
 */
#include "server/HistorySettings.h"

#include "server/TJuxtornServerFile.h"

HistorySettings HistorySettings::Of(const TJuxtornServerFile &ServerFile)
{
    HistorySettings settings;
    settings.Provider = ServerFile.HistoryProvider();
    settings.Server = ServerFile.HistoryServer();
    settings.UserName = ServerFile.HistoryUserName();
    settings.Password = ServerFile.HistoryPassword();
    settings.Database = ServerFile.HistoryDatabase();
    return settings;
}
