#pragma once

#include "core/script/ScriptCipher.h"

#include <QString>

// The stored form of secret settings (passwords, connection strings) in
// script files: the script cipher over the value's UTF-8 bytes, in Base64,
// behind the marker below. Connections hold the plain value in memory; only
// the text written to the script is the stored form. This is obfuscation
// for compatibility, not protection: the passphrase is a program setting.

inline const QString StoredSecretMarker = QStringLiteral("EncPwd:");
// Raised by RestorePassword (the text itself is never shown).
inline const QString StoredSecretUnreadable = QStringLiteral("A stored secret setting cannot be read back");

// An empty value is stored empty.
QString StorePassword(const QString &plain,
                      const QString &passphrase = CipherPassphrases::program().ScriptFilePassphrase);
// A text without the marker is a plain value and comes back unchanged.
// Raises EConvertError (without the text) when a marked value is damaged.
QString RestorePassword(const QString &stored,
                        const QString &passphrase = CipherPassphrases::program().ScriptFilePassphrase);
