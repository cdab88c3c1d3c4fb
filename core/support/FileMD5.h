#pragma once

#include <QString>

// MD5 digest of a file's bytes as 32 upper-case hexadecimal digits, the
// change stamp of files. The file is read in chunks under a shared lock, so
// writers that take the exclusive lock wait until the digest is done.
// Raises Exception when the file cannot be opened.
QString FileMD5(const QString &FileName);
