#pragma once

#include "core/files/IniFile.h"

#include <QString>

// The ini file that a read-ini or write-ini action names. The name is a
// stored one (see StoredPath). Scripts were written for the private-profile
// functions, which put a name without a full path into a folder of the
// system, never into the current folder; here such a relative name is a file
// in the product data folder, so both programs find the same file wherever
// they were started.
IniFile IniActionFile(const QString &storedName);
