#pragma once

#include <QString>

// The path of a file that the client's request names or sends: the expanded
// name read as a stored path. The name usually carries a header of the
// request, so a name with a ".." segment is refused: it could reach a file
// outside the folder the script names.
QString ClientFilePath(const QString &expandedName);
