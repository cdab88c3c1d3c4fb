#include "platform/xml/XmlDeclaredEncoding.h"

#include <QRegularExpression>

namespace {

// The declaration is ASCII in every encoding the parser does not read
// itself, so its attribute can be looked for in the raw bytes.
QByteArray EncodingAttribute(const QString &head)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml\s[^?>]*encoding\s*=\s*["']([A-Za-z0-9._:\-]+)["'])"));
    const QRegularExpressionMatch match = declaration.match(head);
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

QByteArray XmlDeclaredEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QByteArrayLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE") || (bytes.size() > 1 && bytes[0] == '<' && bytes[1] == '\0'))
        return QByteArrayLiteral("UTF-16LE");
    if (bytes.startsWith("\xFE\xFF") || (bytes.size() > 1 && bytes[0] == '\0' && bytes[1] == '<'))
        return QByteArrayLiteral("UTF-16BE");
    return EncodingAttribute(QString::fromLatin1(bytes.left(256)));
}

QByteArray XmlDeclaredEncoding(const QString &text)
{
    return EncodingAttribute(text.left(256));
}

bool IsUtf8Encoding(const QByteArray &name)
{
    const QByteArray upper = name.toUpper();
    return upper.isEmpty() || upper == "UTF-8" || upper == "UTF8";
}
