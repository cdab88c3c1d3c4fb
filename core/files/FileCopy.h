#pragma once

#include <QString>

// Copies the file Source to Destination whole or not at all: the bytes go
// to a hidden temporary file in the destination's folder, which takes the
// source's permission bits and modification time and is then renamed onto
// Destination. A copy that fails half-way (full disk, unreadable source)
// therefore never leaves a cut-off destination, and an existing destination
// keeps its content unless the copy succeeded.
//
// Without Overwrite an existing destination (file, folder or link) is never
// replaced, also when it appears while the copy runs. A folder is never
// replaced. Returns 0 on success, else the system error code (errno).
int CopyFileError(const QString &Source, const QString &Destination, bool Overwrite);
