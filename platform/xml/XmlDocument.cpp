#include "platform/xml/XmlDocument.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDeclaredEncoding.h"
#include "platform/xml/XmlTexts.h"

#include <QFile>
#include <QHash>


namespace {

// Comments and instructions are kept as nodes; the declaration is written
// afresh on saving, and a document type declaration is skipped.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

pugi::xml_encoding NativeEncoding(const QByteArray &name)
{
    const QByteArray upper = name.toUpper();
    if (upper == "UTF-16LE")
        return pugi::encoding_utf16_le;
    if (upper == "UTF-16BE")
        return pugi::encoding_utf16_be;
    if (upper == "UTF-16")
        return pugi::encoding_auto;
    return IsUtf8Encoding(name) ? pugi::encoding_utf8 : pugi::encoding_wchar;
}

// The text in a code page, with a character reference for each character
// the code page cannot hold, so that no character is lost on saving (a
// reference is only wrong in a name or a comment, where no code page could
// hold the character either).
QByteArray EncodeWithReferences(const QString &text, const QByteArray &codePage)
{
    QString escaped;
    escaped.reserve(text.size());
    QHash<char32_t, bool> held;
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (c > 0x7F) {
            auto known = held.constFind(c);
            if (known == held.constEnd())
                known = held.insert(c, CodePage::fromUnicode(character, codePage) != "?");
            if (!*known) {
                escaped += QStringLiteral("&#%1;").arg(quint32(c));
                continue;
            }
        }
        escaped += character;
    }
    return CodePage::fromUnicode(escaped, codePage);
}

class ByteWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
    QByteArray bytes;
};

} // namespace

void XmlDocument::Parse(const QByteArray &bytes, pugi::xml_encoding encoding)
{
    m_doc.reset();
    const pugi::xml_parse_result result
        = m_doc.load_buffer(bytes.constData(), size_t(bytes.size()), ParseOptions, encoding);
    if (!result) {
        m_doc.reset();
        throw Exception(XmlTexts::ParseError.arg(result.offset).arg(QString::fromUtf8(result.description())));
    }
}

void XmlDocument::LoadFromText(const QString &text)
{
    Parse(text.toUtf8(), pugi::encoding_utf8);
    const QByteArray declared = XmlDeclaredEncoding(text);
    if (!declared.isEmpty())
        SetEncoding(declared);
}

void XmlDocument::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(XmlTexts::CannotOpenFile.arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    const QByteArray declared = XmlDeclaredEncoding(bytes);
    const pugi::xml_encoding native = NativeEncoding(declared);
    if (native != pugi::encoding_wchar)
        Parse(bytes, native);
    else
        Parse(CodePage::toUnicode(bytes, declared).toUtf8(), pugi::encoding_utf8);
    if (!declared.isEmpty())
        SetEncoding(declared);
}

void XmlDocument::SetEncoding(const QByteArray &name)
{
    // The code page is asked once here, so that an unknown name fails
    // before anything is loaded.
    if (!IsUtf8Encoding(name))
        CodePage::fromUnicode(QStringLiteral("<"), name);
    m_encoding = name;
}

QByteArray XmlDocument::Save() const
{
    const QByteArray name = m_encoding.isEmpty() ? QByteArrayLiteral("UTF-8") : m_encoding;
    ByteWriter writer;
    writer.bytes = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
    if (m_autoIndent)
        writer.bytes += '\n';
    const unsigned flags = pugi::format_no_declaration | (m_autoIndent ? pugi::format_indent : pugi::format_raw);
    m_doc.save(writer, "  ", flags, pugi::encoding_utf8);
    if (IsUtf8Encoding(name))
        return writer.bytes;
    return EncodeWithReferences(QString::fromUtf8(writer.bytes), name);
}

QString XmlDocument::SaveToText() const
{
    const QByteArray bytes = Save();
    if (IsUtf8Encoding(m_encoding))
        return QString::fromUtf8(bytes);
    return CodePage::toUnicode(bytes, m_encoding);
}
