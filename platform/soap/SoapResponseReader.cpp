/*
 * Turns the bytes of a SOAP answer into a typed SoapValue. Read decodes and parses them, finds the
 * envelope and its body, and hands a Fault to ThrowFault, which ends the call with an exception.
 * Otherwise a ValueReader walks the result element and its SoapType side by side: records and
 * arrays recurse through Read and ReadRecord, and scalars end in XsdText. The reader keeps the
 * body as the place to look up references and counts how deeply they are nested, so one reader
 * serves one answer.
 */
#include "platform/soap/SoapResponseReader.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/soap/ESOAPFault.h"
#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/SoapTexts.h"
#include "platform/soap/XsdText.h"
#include "platform/xml/XmlDeclaredEncoding.h"
#include "platform/xml/XmlDocument.h"

#include <QStringDecoder>

namespace {

// Cuts at the first colon: "soap:Envelope" gives "Envelope". Without a colon indexOf returns -1,
// so mid(0) gives the whole name.
QString LocalName(const QString &name)
{
    return name.mid(name.indexOf(u':') + 1);
}

// Whitespace between tags can appear as text nodes, so siblings are walked by node kind. A null
// node means there is none; the loops here rely on that to stop.
XmlNode FirstElement(const XmlNode &parent)
{
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (child.NodeKind() == XmlNode::Element)
            return child;
    return XmlNode();
}

XmlNode NextElement(const XmlNode &node)
{
    for (XmlNode next = node.NextSibling(); !next.IsNull(); next = next.NextSibling())
        if (next.NodeKind() == XmlNode::Element)
            return next;
    return XmlNode();
}

XmlNode ChildElement(const XmlNode &parent, const QString &localName)
{
    for (XmlNode child = FirstElement(parent); !child.IsNull(); child = NextElement(child))
        if (LocalName(child.Name()) == localName)
            return child;
    return XmlNode();
}

// The first attribute with the local name "nil" decides, whatever its prefix. Only "true" and "1"
// count, so nil="false" leaves the element to be read as usual.
bool IsNil(const XmlNode &element)
{
    for (const auto &[name, value] : element.Attributes())
        if (LocalName(name) == QLatin1String("nil"))
            return value.trimmed() == QLatin1String("true") || value.trimmed() == QLatin1String("1");
    return false;
}

// The text of an element holding only text; an element holding elements
// gives the concatenated text of its descendants.
QString TextOf(const XmlNode &element)
{
    if (FirstElement(element).IsNull())
        return element.Value();
    QString text;
    // Text and CDATA are joined in document order and nested elements add their own text, so
    // "a<b>c</b>d" gives "acd". Other node kinds, such as comments, add nothing.
    for (XmlNode child = element.FirstChild(); !child.IsNull(); child = child.NextSibling())
        text += child.NodeKind() == XmlNode::Element ? TextOf(child)
                : (child.NodeKind() == XmlNode::Text || child.NodeKind() == XmlNode::CData) ? child.Value()
                                                                                              : QString();
    return text;
}

// The XML parser gets text, not bytes, so the encoding must be settled before parsing. The
// document's own declaration wins over the transport's charset, which is only asked when the
// declaration names none.
QString Decode(const QByteArray &bytes, const QByteArray &contentTypeCharset)
{
    QByteArray encoding = XmlDeclaredEncoding(bytes);
    if (encoding.isEmpty())
        encoding = contentTypeCharset;
    if (IsUtf8Encoding(encoding))
        return QString::fromUtf8(bytes);
    // This prefix test also takes in "UTF-16LE" and "UTF-16BE". A name the Qt decoder does not
    // know falls through to CodePage.
    if (encoding.toUpper().startsWith("UTF-16")) {
        QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return CodePage::toUnicode(bytes, encoding);
}

// The element with the id attribute, at any depth below scope.
XmlNode FindById(const XmlNode &scope, const QString &id)
{
    // Searches depth first in document order, so the first of several equal ids wins. The scope
    // element itself is not compared.
    for (XmlNode child = FirstElement(scope); !child.IsNull(); child = NextElement(child)) {
        if (child.Attribute(QStringLiteral("id")) == id)
            return child;
        const XmlNode found = FindById(child, id);
        if (!found.IsNull())
            return found;
    }
    return XmlNode();
}

class ValueReader
{
public:
    ValueReader(const SoapRegistry &registry, const XmlNode &body)
        : m_registry(registry)
        , m_body(body)
    {
    }

    // The value of element, which is present and not nil. A SOAP-encoded
    // reference (href="#id") reads the element it points to; a reference
    // that points nowhere reads as the empty value.
    SoapValue Read(const XmlNode &element, const SoapType &type) const
    {
        const QString href = element.Attribute(QStringLiteral("href"));
        // Once 64 references are being followed, a further href is ignored and the element is read
        // by its own content. This is what ends a chain such as #a to #b to #a.
        if (href.startsWith(u'#') && m_depth < MaxReferenceDepth) {
            // The search starts at the body, not at the current element, because encoded answers
            // may place the target beside the response element. mid(1) drops the "#".
            const XmlNode target = FindById(m_body, href.mid(1));
            if (target.IsNull() || IsNil(target))
                return SoapValue::Default(type.Kind);
            // Counts references being followed, not element nesting, so it goes down again once
            // the target is read. Many references side by side in an array do not add up.
            ++m_depth;
            const SoapValue value = Read(target, type);
            --m_depth;
            return value;
        }
        switch (type.Kind) {
        case SoapKind::Record:
            return SoapValue::FromRecord(ReadRecord(element, m_registry.RecordType(type.RecordType)));
        case SoapKind::Array: {
            QList<SoapValue> items;
            const SoapType itemType = type.ItemType();
            // A nil item still takes its place as the empty value of the item kind, so positions
            // are kept: the Int items 4, nil, 6 give 4, 0, 6.
            for (XmlNode item = FirstElement(element); !item.IsNull(); item = NextElement(item))
                items.append(IsNil(item) ? SoapValue::Default(itemType.Kind) : Read(item, itemType));
            return SoapValue::FromArray(items);
        }
        case SoapKind::None:
            return SoapValue();
        default:
            return XsdText::Read(type.Kind, TextOf(element));
        }
    }

    // Starts from an empty record of the type and fills only the fields the answer brings.
    // Children are matched by name, so their order does not matter.
    SoapRecord ReadRecord(const XmlNode &element, const SoapRecordType &type) const
    {
        SoapRecord record(type);
        for (XmlNode child = FirstElement(element); !child.IsNull(); child = NextElement(child)) {
            const int index = type.FieldIndexOfElement(LocalName(child.Name()));
            if (index < 0 || IsNil(child))
                continue;
            record.SetAt(index, Read(child, type.Fields.at(index).Type));
        }
        return record;
    }

private:
    // References pointing at themselves must not run for ever.
    static constexpr int MaxReferenceDepth = 64;

    const SoapRegistry &m_registry;
    XmlNode m_body;
    mutable int m_depth = 0;
};

[[noreturn]] void ThrowFault(const XmlNode &fault)
{
    // A missing child gives an empty text, so a fault with only some of its parts can still be
    // raised.
    const auto text = [&](const QString &name) {
        const XmlNode child = ChildElement(fault, name);
        return child.IsNull() ? QString() : TextOf(child);
    };
    QString errorDetail;
    QString stackTrace;
    const XmlNode detail = ChildElement(fault, QStringLiteral("detail"));
    // The null check comes first because "error" is looked up inside "detail", which a fault may
    // leave out. Without it both detail texts stay empty.
    const XmlNode error = detail.IsNull() ? XmlNode() : ChildElement(detail, QStringLiteral("error"));
    if (!error.IsNull()) {
        const XmlNode errorText = ChildElement(error, QStringLiteral("errordetail"));
        const XmlNode trace = ChildElement(error, QStringLiteral("stacktrace"));
        errorDetail = errorText.IsNull() ? QString() : TextOf(errorText);
        stackTrace = trace.IsNull() ? QString() : TextOf(trace);
    }
    throw ESOAPFault(text(QStringLiteral("faultcode")), text(QStringLiteral("faultstring")).trimmed(),
                     text(QStringLiteral("faultactor")), errorDetail, stackTrace);
}

} // namespace

SoapValue SoapResponseReader::Read(const SoapRegistry &registry, const SoapPortType &portType,
                                   const SoapOperation &operation, const QByteArray &bytes,
                                   const QByteArray &contentTypeCharset)
{
    XmlDocument document;
    document.LoadFromText(Decode(bytes, contentTypeCharset));
    const XmlNode envelope = document.DocumentElement();
    if (envelope.IsNull() || LocalName(envelope.Name()) != QLatin1String("Envelope"))
        throw Exception(SoapTexts::NotAnEnvelope);
    const XmlNode body = ChildElement(envelope, QStringLiteral("Body"));
    if (body.IsNull())
        throw Exception(SoapTexts::NoBody);
    const XmlNode first = FirstElement(body);
    if (first.IsNull())
        throw Exception(SoapTexts::EmptyBody);
    // Must come before the result is read: in RPC style a Fault would otherwise pass for the
    // response element and its first child for the result.
    if (LocalName(first.Name()) == QLatin1String("Fault"))
        ThrowFault(first);

    const ValueReader reader(registry, body);
    if (portType.Style == SoapStyle::Document)
        return reader.Read(first, operation.Result);
    // With ResultName "return", a response element holding "count" and then "return" gives
    // "return"; if no child has that name, "count" is taken.
    XmlNode result = ChildElement(first, operation.ResultName);
    if (result.IsNull())
        result = FirstElement(first);
    // An operation without a result usually gets an empty response element. With the result kind
    // None this gives None rather than an error.
    if (result.IsNull() || IsNil(result))
        return SoapValue::Default(operation.Result.Kind);
    return reader.Read(result, operation.Result);
}
