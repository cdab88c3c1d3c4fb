#pragma once

#include <QByteArray>
#include <QString>

// Whether the version page offers a version newer than OwnVersion: the text
// after the first Prefix on the page, up to the first ")" after it, is the
// latest version; it is compared part by part as numbers. False when the
// prefix or the ")" is missing.
bool CheckVersionPage(const QString &Page, const QString &Prefix, const QString &OwnVersion);

// The SHA-256 digest in a published digest file ("hex" or "hex  name", as
// sha256sum writes it), lower case; empty when the text holds none.
QByteArray ParseSha256Text(const QByteArray &Text);

// The SHA-256 digest of a file in lower-case hex; empty when it cannot be
// read.
QByteArray FileSha256(const QString &FileName);
