/*
 * Judges the service's answers and turns a reported failure into an exception. An XML answer is
 * decoded, parsed and checked in the constructor of CdsXmlAnswer, so its accessors work on a
 * document that has already passed. A JSON answer is judged by texts found in it first and by its
 * "message" key last.
 */
#include "actions/CdsAnswer.h"

#include "actions/ActionTexts.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDeclaredEncoding.h"

namespace {

XmlNode DatabaseElement(const XmlDocument &document)
{
    const XmlNode element = document.DocumentElement();
    if (element.IsNull() || element.Name() != QLatin1String("database"))
        throw Exception(ActionTexts::CdsInvalidAnswer);
    return element;
}

// Looks at direct children only and returns the first match. A null node means there is none,
// which the caller tests with IsNull.
XmlNode ChildElement(const XmlNode &parent, const QString &name)
{
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element && child.Name() == name)
            return child;
    }
    return {};
}

QString BodyText(const QByteArray &body)
{
    const QByteArray declared = XmlDeclaredEncoding(body);
    return IsUtf8Encoding(declared) ? QString::fromUtf8(body) : CodePage::toUnicode(body, declared);
}

} // namespace

void CheckCdsXmlAnswer(const XmlDocument &Document)
{
    const XmlNode error = ChildElement(DatabaseElement(Document), QStringLiteral("Error"));
    // The presence of the element decides, not its text: an empty "Error" element raises too, with
    // an empty message.
    if (!error.IsNull())
        throw Exception(error.Value());
}

void CheckCdsJsonAnswer(const QString &Answer, const QString &SuccessText)
{
    const JsonValue answer = JsonReader::parse(Answer);
    if (!answer.isObject())
        throw Exception(ActionTexts::CdsInvalidAnswer);
    // The search runs on the text as JsonWriter renders it, so the spacing the service used
    // between tokens does not matter.
    const QString written = JsonWriter::write(answer);
    // The test for an empty SuccessText is needed because every string contains the empty one;
    // without it each JSON object would count as success.
    if (!SuccessText.isEmpty() && written.contains(SuccessText))
        return;
    if (written.contains(ActionTexts::CdsAuthenticationFailed))
        throw Exception(ActionTexts::CdsAuthenticationFailed);
    const JsonValue *message = answer.find(u"message");
    if (!message || !(message->isString() || message->isNull()))
        throw Exception(ActionTexts::CdsInvalidAnswer);
    if (message->isString() && !message->toString().isEmpty())
        throw Exception(message->toString());
}

CdsXmlAnswer::CdsXmlAnswer(const QByteArray &Body)
{
    m_document.LoadFromText(BodyText(Body));
    CheckCdsXmlAnswer(m_document);
}

XmlNode CdsXmlAnswer::Database() const
{
    return DatabaseElement(m_document);
}

// Text and comment nodes between the elements are skipped. The nodes belong to m_document, so use
// them while this answer lives or copy them into a CdsRow.
QList<XmlNode> CdsXmlAnswer::Elements() const
{
    QList<XmlNode> elements;
    for (XmlNode child = Database().FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element)
            elements.append(child);
    }
    return elements;
}
