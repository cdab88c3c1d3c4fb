#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Base64 with the standard alphabet and "=" padding, broken into lines of 76
// characters separated by CR LF, as the file transfers of the mobile-app
// protocol carry it. Streams are processed in chunks, never loaded whole.
void EncodeBase64Stream(QIODevice &Input, QIODevice &Output);

// The reverse; line breaks and other white space in the input are ignored.
// Raises EConvertError on any other character that is not Base64.
void DecodeBase64Stream(QIODevice &Input, QIODevice &Output);

// Base64 of the text's UTF-8 bytes.
QString EncodeBase64String(const QString &S);

// Base64 of a byte buffer, as 8-bit text.
QByteArray EncodeBase64Bytes(const char *Buffer, qsizetype Size);

// The bytes of a Base64 text, by the rules of DecodeBase64Stream.
QByteArray DecodeBase64Bytes(QByteArrayView Text);
