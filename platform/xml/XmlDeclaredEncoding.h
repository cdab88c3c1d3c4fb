#pragma once

#include <QByteArray>

// The encoding an XML text's bytes are in, as its start tells it: a UTF-16
// or UTF-8 byte order mark, UTF-16 without one (a "<" with a zero byte
// beside it), else the encoding attribute of the XML declaration. Empty when
// nothing names one, which means UTF-8.
QByteArray XmlDeclaredEncoding(const QByteArray &bytes);

// The encoding attribute of the declaration at the start of text (already
// decoded); empty when there is none.
QByteArray XmlDeclaredEncoding(const QString &text);

// Whether the encoding name stands for UTF-8 (or is empty), which the
// parser reads directly.
bool IsUtf8Encoding(const QByteArray &name);
