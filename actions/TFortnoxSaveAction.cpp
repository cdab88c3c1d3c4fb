/*
 * Sends the document of a linked object action to the service and keeps the reply as its own
 * document. The type picks the path, the linked action supplies body, id and client, and the New
 * flag chooses between adding and updating. What can be checked locally, the link, the type and
 * the document, is checked before the client is made, so a failure there sends nothing.
 */
#include "actions/TFortnoxSaveAction.h"

#include "actions/ActionHelpers.h"
#include "actions/services/FortnoxClient.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDeclaredEncoding.h"

namespace {

// The answer's text in the encoding its start declares.
QString AnswerText(const QByteArray &bytes)
{
    const QByteArray encoding = XmlDeclaredEncoding(bytes);
    // Other encodings go through the code page conversion; UTF-8 is decoded directly.
    if (!IsUtf8Encoding(encoding))
        return CodePage::toUnicode(bytes, encoding);
    QString text = QString::fromUtf8(bytes);
    // A leading U+FEFF is a byte order mark, not content, and is dropped so that the text starts
    // with the markup.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

// Only single types with a case here can be saved; lists, payment terms and delivery ways fall to
// the default. The paths have no trailing slash, unlike those for reading, because an add uses
// them bare.
QString TFortnoxSaveAction::SavePath(TFortnoxObjectAction::TFortnoxObject type)
{
    switch (type) {
    case TFortnoxObjectAction::foArticle: return QStringLiteral("articles");
    case TFortnoxObjectAction::foCustomer: return QStringLiteral("customers");
    case TFortnoxObjectAction::foOrder: return QStringLiteral("orders");
    case TFortnoxObjectAction::foSupplier: return QStringLiteral("suppliers");
    case TFortnoxObjectAction::foInvoice: return QStringLiteral("invoices");
    default: break;
    }
    return QString();
}

// The relative path is built from fixed names and the object action's
// expanded Param; it is not expanded again, since the encoded id holds
// percent signs that are data, not references.
void TFortnoxSaveAction::Execute()
{
    FreeDocument();
    TFortnoxObjectAction &object = m_object.Require(ActionTexts::XmlNoDocument.arg(objectName()));
    const QString path = SavePath(object.ObjectType);
    if (path.isEmpty())
        throw Exception(ActionTexts::FortnoxUnknownObjectType);
    const QByteArray body = RequireDocumentOf(object, ActionTexts::XmlNoDocument).Save();
    const FortnoxClient client = object.Client();
    QByteArray answer;
    if (New) {
        answer = client.Save(QByteArrayLiteral("POST"), path, body);
        LogExecuted(ActionTexts::FortnoxAddWith.arg(path));
    } else {
        const QString id = object.ExpandedParam();
        // For an order with id 10 the update goes to "orders/10". The encoded id is used for the
        // request and the plain one for the log.
        answer = client.Save(QByteArrayLiteral("PUT"), path + u'/' + QString::fromUtf8(UrlEncode(id)), body);
        LogExecuted(ActionTexts::FortnoxUpdateWith.arg(path + u'/' + id));
    }
    auto doc = std::make_unique<XmlDocument>();
    doc->SetAutoIndent(AutoIndent);
    const QString text = AnswerText(answer);
    // An empty reply has no root element to parse, so it leaves an empty document instead of a
    // parse error.
    if (!text.trimmed().isEmpty())
        doc->LoadFromText(text);
    // Handed over only after parsing has succeeded, so a reply that cannot be parsed never becomes
    // the action's document. The service has already handled the save by then.
    SetDocument(std::move(doc));
}
