/*
 * Converts a secret setting to its marked, enciphered form and back, with an empty value left
 * empty and an unmarked one returned as it is.
 */
#include "core/script/StorePassword.h"

#include "core/support/Exception.h"

QString StorePassword(const QString &plain, const QString &passphrase)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray cipher = EncryptText(plain.toUtf8(), passphrase, tfCopy);
    return StoredSecretMarker + QString::fromLatin1(cipher.toBase64());
}

QString RestorePassword(const QString &stored, const QString &passphrase)
{
    if (!stored.startsWith(StoredSecretMarker))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(StoredSecretMarker.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Decoding stops at a bad character instead of skipping it, so damaged Base64 is noticed here.
    if (!decoded)
        throw EConvertError(StoredSecretUnreadable);
    try {
        return QString::fromUtf8(DecryptText(*decoded, passphrase, tfCopy));
    } catch (const EConvertError &) {
        // Replaces the cipher's own message with the fixed text.
        throw EConvertError(StoredSecretUnreadable);
    }
}
