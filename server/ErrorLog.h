#pragma once

#include <QString>

// The server's error log: "errors.log" in the product data folder, one line
// per entry, "yyyy-mm-dd hh:nn:ss: " and the text. Appends from every
// thread are serialised. A log that cannot be written loses the line; the
// caller goes on.
QString ErrorLogFileName();
void LogError(const QString &Text);
