/*
 * Turns one call's arguments into the bytes of a SOAP request. Write checks the argument count,
 * lets a BodyWriter build the body in RPC or document style, puts the envelope around it and
 * passes the whole text to Encode. The body is built before the envelope's start tag, because the
 * namespaces it needs are known only once it is complete. Element, RecordElement and ArrayElement
 * call each other for nested values and append to one shared string in document order.
 */
#include "platform/soap/SoapEnvelopeWriter.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/soap/SoapNamespaces.h"
#include "platform/soap/SoapRecord.h"
#include "platform/soap/SoapRegistry.h"
#include "platform/soap/SoapTexts.h"
#include "platform/soap/XsdText.h"
#include "platform/xml/XmlDeclaredEncoding.h"

#include <QHash>
#include <QStringList>

namespace {

// Works character by character, so the ampersand of an entity just written is not escaped again:
// a<b&c becomes a&lt;b&amp;c. Quotes are escaped because the result is also used inside
// attributes. A carriage return becomes a reference because an XML parser would otherwise read it
// as a line feed.
QString Escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        case '\r': result += QLatin1String("&#13;"); break;
        default: result += c;
        }
    }
    return result;
}

// Builds the body while collecting the namespaces it uses, which the
// envelope then declares with prefixes ns1, ns2, ...
class BodyWriter
{
public:
    BodyWriter(const SoapRegistry &registry, bool encoded)
        : m_registry(registry)
        , m_encoded(encoded)
    {
    }

    // Gives a namespace its prefix, adding the namespace on first use. The number is the position
    // in the list plus one: A, B, A give ns1, ns2, ns1. Entries are not removed or reordered, so
    // prefixes already written into the body stay right.
    QString Prefix(const QString &namespaceUri)
    {
        for (int i = 0; i < m_namespaces.size(); ++i)
            if (m_namespaces.at(i) == namespaceUri)
                return QStringLiteral("ns%1").arg(i + 1);
        m_namespaces.append(namespaceUri);
        return QStringLiteral("ns%1").arg(m_namespaces.size());
    }

    // A name without a namespace stays unprefixed and declares nothing.
    QString Qualified(const QString &name, const QString &namespaceUri)
    {
        return namespaceUri.isEmpty() ? name : Prefix(namespaceUri) + u':' + name;
    }

    // Call this after the body is complete; a namespace first used later would have a prefix but
    // no declaration.
    QString Declarations() const
    {
        QString result;
        for (int i = 0; i < m_namespaces.size(); ++i)
            result += QStringLiteral(" xmlns:ns%1=\"%2\"").arg(i + 1).arg(Escaped(m_namespaces.at(i)));
        return result;
    }

    // One element holding value; nillable says what a value without an
    // object becomes in literal use (xsi:nil, or nothing).
    void Element(const QString &name, const SoapType &type, const SoapValue &value, bool nillable,
                 const QString &itemNamespace)
    {
        if (value.IsNone()) {
            if (m_encoded || nillable)
                out += u'<' + name + QStringLiteral(" xsi:nil=\"true\"/>");
            return;
        }
        // The value's own kind picks the form, not the declared type. The type supplies the item
        // details of an array and the XML type name of a scalar.
        switch (value.Kind()) {
        case SoapKind::Record:
            RecordElement(name, value.Record());
            return;
        case SoapKind::Array:
            ArrayElement(name, type, value.Items(), itemNamespace);
            return;
        default:
            out += u'<' + name + ScalarTypeAttribute(type, value.Kind()) + u'>' + Escaped(XsdText::Write(value))
                   + QStringLiteral("</") + name + u'>';
        }
    }

    // The name must arrive already qualified. Fields are walked by index, which fits the record's
    // values because the record was built from this same type.
    void RecordElement(const QString &name, const SoapRecord &record)
    {
        const SoapRecordType &type = record.Type();
        out += u'<' + name;
        if (m_encoded)
            out += QStringLiteral(" xsi:type=\"") + Qualified(type.XmlTypeName(), type.Namespace) + u'"';
        out += u'>';
        // This namespace is also handed on for the items of array fields, so in literal use they
        // are qualified like the field that holds them.
        const QString fieldNamespace = m_encoded ? QString() : type.Namespace;
        for (int i = 0; i < type.Fields.size(); ++i) {
            const SoapField &field = type.Fields.at(i);
            // A field that is not optional is passed on even when its flag is unset, with its
            // empty value. Element then decides whether a value without an object is written as
            // nil or left out.
            if (field.Optional && !record.IsSetAt(i))
                continue;
            Element(Qualified(field.ElementName(), fieldNamespace), field.Type, record.ValueAt(i), field.Nillable,
                    fieldNamespace);
        }
        out += QStringLiteral("</") + name + u'>';
    }

    // In encoded use the attribute states item type and count: three records whose type is written
    // as ns2:LINE give "ns2:LINE[3]". An empty array still writes its element, with a count of 0.
    void ArrayElement(const QString &name, const SoapType &type, const QList<SoapValue> &items,
                      const QString &itemNamespace)
    {
        out += u'<' + name;
        if (m_encoded)
            out += QStringLiteral(" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"%1[%2]\"")
                       .arg(ItemTypeName(type))
                       .arg(items.size());
        out += u'>';
        const QString itemName = Qualified(type.ItemElementName(), itemNamespace);
        const SoapType itemType = type.ItemType();
        // Items are passed as nillable, so an entry without an object still gets an element. This
        // keeps later entries in position and the element count equal to the stated size.
        for (const SoapValue &item : items)
            Element(itemName, itemType, item, true, itemNamespace);
        out += QStringLiteral("</") + name + u'>';
    }

    // The body so far. Callers add their own tags here around the elements the methods append.
    QString out;

private:
    QString ScalarTypeAttribute(const SoapType &type, SoapKind kind)
    {
        if (!m_encoded)
            return QString();
        // A type name set on the declared type wins; otherwise the name follows from the value's
        // kind.
        const QString typeName = type.XmlTypeName.isEmpty() ? QStringLiteral("xsd:") + XsdText::TypeName(kind)
                                                             : Qualified(type.XmlTypeName, type.XmlTypeNamespace);
        return QStringLiteral(" xsi:type=\"") + typeName + u'"';
    }

    QString ItemTypeName(const SoapType &arrayType)
    {
        // Record items are looked up by name, so in encoded use an unregistered item type raises
        // even when the array is empty.
        if (arrayType.ItemKind == SoapKind::Record) {
            const SoapRecordType &itemType = m_registry.RecordType(arrayType.ItemRecordType);
            return Qualified(itemType.XmlTypeName(), itemType.Namespace);
        }
        return QStringLiteral("xsd:") + XsdText::TypeName(arrayType.ItemKind);
    }

    // Held by reference, so the registry must outlive the writer.
    const SoapRegistry &m_registry;
    bool m_encoded;
    QStringList m_namespaces;
};

void WriteRpcBody(BodyWriter &writer, const SoapPortType &portType, const SoapOperation &operation,
                  const QList<SoapValue> &arguments, bool encoded)
{
    // The operation is qualified before any parameter is written, so a port type with a namespace
    // gets ns1.
    const QString name = writer.Qualified(operation.Name, portType.Namespace);
    writer.out += u'<' + name;
    if (encoded)
        writer.out += QStringLiteral(" SOAP-ENV:encodingStyle=\"") + SoapNamespaces::Encoding + u'"';
    writer.out += u'>';
    for (int i = 0; i < operation.Parameters.size(); ++i) {
        const SoapParameter &parameter = operation.Parameters.at(i);
        // Parameters count as nillable, so one without an object is sent as nil and not dropped.
        // The empty namespace leaves array items unqualified, like the parameters themselves.
        writer.Element(parameter.Name, parameter.Type, arguments.at(i), true, QString());
    }
    writer.out += QStringLiteral("</") + name + u'>';
}

void WriteDocumentBody(BodyWriter &writer, const SoapOperation &operation, const QList<SoapValue> &arguments)
{
    // Write has already matched the two counts, so one parameter guarantees that argument 0
    // exists.
    if (operation.Parameters.size() != 1 || arguments.at(0).Kind() != SoapKind::Record)
        throw Exception(SoapTexts::DocumentNeedsRecord.arg(operation.Name));
    // The element name comes from the type of the record passed in, not from the parameter's
    // declared type.
    const SoapRecordType &type = arguments.at(0).Record().Type();
    writer.RecordElement(writer.Qualified(type.XmlTypeName(), type.Namespace), arguments.at(0).Record());
}

} // namespace

QByteArray SoapEnvelopeWriter::Write(const SoapRegistry &registry, const SoapPortType &portType,
                                     const SoapOperation &operation, const QList<SoapValue> &arguments)
{
    // The body writers index the arguments by parameter position and rely on this check.
    if (arguments.size() != operation.Parameters.size())
        throw Exception(SoapTexts::WrongArgumentCount.arg(operation.Name)
                            .arg(operation.Parameters.size())
                            .arg(arguments.size()));
    const bool encoded = portType.Use == SoapUse::Encoded;
    BodyWriter writer(registry, encoded);
    if (portType.Style == SoapStyle::Document)
        WriteDocumentBody(writer, operation, arguments);
    else
        WriteRpcBody(writer, portType, operation, arguments, encoded);

    // The same name goes into the XML declaration and to Encode, so the declared encoding is the
    // one used for the bytes.
    const QByteArray encoding = portType.Encoding.isEmpty() ? QByteArrayLiteral("UTF-8") : portType.Encoding;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QString::fromLatin1(encoding));
    text += QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" xmlns:xsd=\"%2\" xmlns:xsi=\"%3\" xmlns:SOAP-ENC=\"%4\"")
                .arg(SoapNamespaces::Envelope, SoapNamespaces::Schema, SoapNamespaces::SchemaInstance,
                     SoapNamespaces::Encoding);
    text += writer.Declarations() + QStringLiteral("><SOAP-ENV:Body>") + writer.out
            + QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    return Encode(text, encoding);
}

QByteArray SoapEnvelopeWriter::Encode(const QString &text, const QByteArray &encoding)
{
    if (IsUtf8Encoding(encoding))
        return text.toUtf8();
    // Only characters outside ASCII are asked of the code page, each once.
    QHash<char32_t, QByteArray> known;
    QByteArray result;
    result.reserve(text.size());
    // Going through UCS-4 joins surrogate pairs, so a character outside the basic plane gets one
    // reference: U+1F600 becomes &#128512;.
    for (const char32_t c : text.toUcs4()) {
        // ASCII goes out as single bytes unchanged, so the encoding must keep ASCII at its usual
        // values.
        if (c < 0x80) {
            result += char(c);
            continue;
        }
        auto found = known.find(c);
        if (found == known.end()) {
            const QString single = QString::fromUcs4(&c, 1);
            const QByteArray bytes = CodePage::fromUnicode(single, encoding);
            // A character counts as held only if its bytes convert back to the same character. A
            // substitute such as "?" fails this test, and a euro sign is then written as &#8364;.
            const bool held = CodePage::toUnicode(bytes, encoding) == single;
            found = known.insert(c, held ? bytes : QByteArrayLiteral("&#") + QByteArray::number(quint32(c)) + ';');
        }
        result += *found;
    }
    return result;
}
