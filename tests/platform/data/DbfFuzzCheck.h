#pragma once

#include <QByteArray>

// What must hold for any bytes given to the dBASE table reader: the table
// part (the input's first two bytes give its length, little-endian) and
// the memo part (the rest) read through, every column of every record and
// every memo they point at, or the read fails with EDBFException. Any other
// outcome answers false; reading out of bounds is the sanitizers' to catch.
bool CheckDbfBytes(const QByteArray &Input);
