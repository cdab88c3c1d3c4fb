#pragma once

#include <QString>

#include <optional>

// The stored form of secrets (passwords) in configuration files that
// several programs of one machine read: the secret enciphered under the
// secret passphrase setting (CipherPassphrases::SecretPassphrase, by
// default a key of this machine), marked so that a reader tells it from a
// plain value written by hand or by an older version.
//
// Like the script cipher this keeps secrets out of sight, not away from
// anyone who can run the programs on the machine.

// The stored form of Secret; an empty secret stays empty.
QString ProtectSecret(const QString &Secret);

// Whether Stored is in the stored form (rather than a plain value).
bool IsProtectedSecret(const QString &Stored);

// The secret of a stored value: a plain value comes back as it is; a value
// in the stored form is deciphered; nullopt when it was stored under another
// key (another machine or passphrase) or is damaged.
std::optional<QString> UnprotectSecret(const QString &Stored);

// The key in force: the setting, or this machine's key when it is empty.
QString SecretPassphrase();
