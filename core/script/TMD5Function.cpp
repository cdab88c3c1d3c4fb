/*
 * Computes a text's MD5 digest for script expressions, turning the parameter into text under the
 * function's settings before its UTF-8 bytes are hashed.
 */
#include "core/script/TMD5Function.h"

#include "core/support/CoreTexts.h"

#include <QCryptographicHash>

QString TMD5Function::Group()
{
    return CoreTexts::GroupString;
}

QString TMD5Function::Description()
{
    return CoreTexts::MD5Description;
}

void TMD5Function::Calc(Variant &Result)
{
    const QByteArray text = Params[0].toText(Settings()).toUtf8();
    Result = Variant(QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex()));
}
