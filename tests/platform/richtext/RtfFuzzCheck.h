#pragma once

#include <QByteArray>

// What must hold for any bytes given to the RTF reader: it reads them
// without failing, and the document it fills lays out and gives its text.
bool CheckRtfInput(const QByteArray &bytes);
