#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The cipher of enciphered script files and of secret settings stored in
// scripts. It keeps stored files unreadable at a glance; it is not
// protection: the passphrases are program settings, the same in every
// program that reads the files.
struct CipherPassphrases
{
    // Stands in for an empty passphrase.
    QString DefaultPassphrase = QStringLiteral("juxtornbrimvalex");
    // Enciphers script files and the stored form of secret settings.
    QString ScriptFilePassphrase = QStringLiteral("brim");
    // Protects the secrets that configuration files keep (see SecretText.h).
    // Empty: the key of this machine, so that every program on the machine
    // reads them and a copy of the file on another machine does not.
    QString SecretPassphrase;

    static const CipherPassphrases &program();
    static void setProgram(const CipherPassphrases &passphrases);
};

// How enciphered bytes are written as text.
enum TCipherTextFormat {
    tfCopy,   // the bytes themselves
    tfHEX,    // two upper-case hexadecimal digits per byte
    tfMIME64, // Base64 on one line; line breaks are ignored when reading
};

// Blowfish in the length-keeping feedback mode of BlowfishCts under the MD5
// digest of the passphrase's UTF-8 bytes (the default passphrase when it is
// empty). An empty source gives an empty result.
QByteArray EncryptText(QByteArrayView Source, const QString &Passphrase, TCipherTextFormat Format);
// Raises EConvertError when the text is not in the format.
QByteArray DecryptText(QByteArrayView Source, const QString &Passphrase, TCipherTextFormat Format);

QByteArray EncryptBase64(QByteArrayView Source, const QString &Passphrase);
QByteArray DecryptBase64(QByteArrayView Source, const QString &Passphrase);
