#pragma once

#include <QString>
#include <QStringList>

class TJuxtornScript;

// The lists the designer's editors of the cloud database storage actions
// offer. The settings are expanded as templates of the script (an unknown
// name raises); the busy cursor shows while the request runs. An empty list
// is told to the user through the notifier and is no failure.

// The names of the user's tables.
void GetCdsTableNames(TJuxtornScript *Script, const QString &Server, const QString &UserName,
                      const QString &Password, QStringList &Tables);

// The field names of a table; with AddUniqueId the list begins with
// "unique_id".
void GetCdsFieldNames(TJuxtornScript *Script, const QString &Server, const QString &DatabaseId,
                      const QString &UserName, const QString &Password, QStringList &Fields,
                      bool AddUniqueId);
