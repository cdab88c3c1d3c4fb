#pragma once

#include <QString>

// What must hold for any text given to the JSON reader: it fails with
// JsonParseError, or its value writes and reads back to the same value and
// the document tree reads and writes it without any other failure.
bool CheckJsonText(const QString &text);
