/*
 * Enciphers secrets under one key per machine, or under a configured passphrase, and reads them
 * back. Protecting puts a check word before the secret's UTF-8 bytes, enciphers both and encodes
 * the result in Base64 behind a marker. Unprotecting undoes these steps in reverse and gives
 * nullopt at the first that fails, so both directions need the same key in force.
 */
#include "core/script/SecretText.h"

#include "core/script/ScriptCipher.h"
#include "core/support/Exception.h"

#include <QFile>

namespace {

// Marks the stored form; the enciphered text begins with a check word so
// that a wrong key is recognised instead of yielding garbage.
constexpr QLatin1StringView Prefix("{protected}");
constexpr QByteArrayView CheckWord("JXP1");

QString machineKey()
{
    // The first file that opens and holds more than white space wins; failing both, the default
    // passphrase serves as the key.
    for (const char *name : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(name));
        if (file.open(QIODevice::ReadOnly)) {
            const QString id = QString::fromLatin1(file.readAll()).trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return CipherPassphrases::program().DefaultPassphrase;
}

} // namespace

QString SecretPassphrase()
{
    const QString setting = CipherPassphrases::program().SecretPassphrase;
    if (!setting.isEmpty())
        return setting;
    // Read once per process, whereas the setting above is looked up on each call.
    static const QString machine = machineKey();
    return machine;
}

QString ProtectSecret(const QString &Secret)
{
    if (Secret.isEmpty())
        return QString();
    const QByteArray plain = CheckWord.toByteArray() + Secret.toUtf8();
    const QByteArray cipher = EncryptText(plain, SecretPassphrase(), tfCopy);
    return Prefix + QString::fromLatin1(cipher.toBase64());
}

bool IsProtectedSecret(const QString &Stored)
{
    return Stored.startsWith(Prefix);
}

std::optional<QString> UnprotectSecret(const QString &Stored)
{
    if (!IsProtectedSecret(Stored))
        return Stored;
    const auto decoded = QByteArray::fromBase64Encoding(Stored.mid(Prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < CheckWord.size())
        return std::nullopt;
    QByteArray plain;
    try {
        plain = DecryptText(*decoded, SecretPassphrase(), tfCopy);
    } catch (const Exception &) {
        return std::nullopt;
    }
    if (!plain.startsWith(CheckWord))
        return std::nullopt;
    return QString::fromUtf8(plain.mid(CheckWord.size()));
}
