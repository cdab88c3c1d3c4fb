/*
 * Turns a passphrase into a Blowfish key and wraps the cipher in a choice of text forms.
 * Encrypting enciphers first and then writes the text form; decrypting reads the text form first
 * and then deciphers. The passphrases are shared by the whole program and are read anew at each
 * call, so a change affects later calls only.
 */
#include "core/script/ScriptCipher.h"

#include "core/script/BlowfishCts.h"
#include "core/support/Base64.h"
#include "core/support/Exception.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cctype>

namespace {

CipherPassphrases &programPassphrases()
{
    static CipherPassphrases passphrases;
    return passphrases;
}

BlowfishCts cipherFor(const QString &passphrase)
{
    const QString effective =
        passphrase.isEmpty() ? CipherPassphrases::program().DefaultPassphrase : passphrase;
    // The MD5 digest gives 16 key bytes whatever the passphrase length, which is within the 4 to
    // 56 that the cipher takes.
    return BlowfishCts(QCryptographicHash::hash(effective.toUtf8(), QCryptographicHash::Md5));
}

QByteArray fromText(QByteArrayView source, TCipherTextFormat format)
{
    switch (format) {
    case tfCopy:
        return source.toByteArray();
    case tfHEX: {
        const QByteArray text = source.toByteArray().trimmed();
        // Checked beforehand because QByteArray::fromHex skips invalid characters silently: "4G"
        // would otherwise give wrong bytes rather than an error. Text of nothing but white space
        // is trimmed to length 0, passes and gives no bytes.
        const bool hex = text.size() % 2 == 0
                         && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)); });
        if (!hex)
            throw EConvertError(QStringLiteral("Invalid hexadecimal text."));
        return QByteArray::fromHex(text);
    }
    case tfMIME64:
        return DecodeBase64Bytes(source);
    }
    return source.toByteArray();
}

QByteArray toText(const QByteArray &bytes, TCipherTextFormat format)
{
    switch (format) {
    case tfCopy:
        return bytes;
    case tfHEX:
        return bytes.toHex().toUpper();
    case tfMIME64:
        return bytes.toBase64();
    }
    return bytes;
}

} // namespace

const CipherPassphrases &CipherPassphrases::program()
{
    return programPassphrases();
}

// Assigns into the one shared object, so references obtained earlier from program() see the new
// values. There is no lock; set it before other threads use the cipher.
void CipherPassphrases::setProgram(const CipherPassphrases &passphrases)
{
    programPassphrases() = passphrases;
}

QByteArray EncryptText(QByteArrayView Source, const QString &Passphrase, TCipherTextFormat Format)
{
    if (Source.isEmpty())
        return QByteArray();
    return toText(cipherFor(Passphrase).Encipher(Source), Format);
}

// A wrong passphrase raises nothing here: it yields other bytes of the same length, and the caller
// has to recognise them.
QByteArray DecryptText(QByteArrayView Source, const QString &Passphrase, TCipherTextFormat Format)
{
    if (Source.isEmpty())
        return QByteArray();
    return cipherFor(Passphrase).Decipher(fromText(Source, Format));
}

QByteArray EncryptBase64(QByteArrayView Source, const QString &Passphrase)
{
    return EncryptText(Source, Passphrase, tfMIME64);
}

QByteArray DecryptBase64(QByteArrayView Source, const QString &Passphrase)
{
    return DecryptText(Source, Passphrase, tfMIME64);
}
