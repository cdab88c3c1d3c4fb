/*
 * Sends the linked object action's document to the shop and keeps the reply as this action's own
 * document. The linked action supplies the type, the Param and the client, so a save uses the same
 * shop and key as a read. Execute settles the type, the path and the body before it sends
 * anything, then stores the reply and only after that judges it. GetJson builds a sample with the
 * members Execute looks for in a reply.
 */
#include "actions/TOpenCartSaveAction.h"

#include "actions/services/OpenCartAnswer.h"
#include "actions/services/OpenCartClient.h"
#include "core/json/JsonWriter.h"
#include "core/support/Exception.h"

namespace {

// Gives the path without an id. For a product whose Param is "42", Execute makes POST "products"
// when New is set, else PUT "products/42".
QString PathFor(TOpenCartObjectAction::TOpenCartObject type)
{
    switch (type) {
    case TOpenCartObjectAction::ocoProduct: return QStringLiteral("products");
    case TOpenCartObjectAction::ocoManufacturer: return QStringLiteral("manufacturers");
    case TOpenCartObjectAction::ocoOrderDiff: return QStringLiteral("orderdifference");
    // The list types, ocoOrder and ocoCancelOrder end in the exception below, before any request.
    default: break;
    }
    throw Exception(ActionTexts::OpenCartUnknownObjectType);
}

// The path may lead into nested objects, as "data/id" does. Execute calls this once the reply
// counts as a success, so a throw here means that the save went through but its id is unknown.
QString RequiredMember(const OpenCartAnswer &answer, const QString &path)
{
    const std::optional<QString> value = answer.Member(path);
    if (!value)
        throw Exception(ActionTexts::OpenCartAnswerLacks.arg(path));
    return *value;
}

// The answer's "error" member; the whole answer when it has none.
QString ErrorOf(const OpenCartAnswer &answer)
{
    return answer.Member(u"error").value_or(answer.Text());
}

} // namespace

TOpenCartObjectAction &TOpenCartSaveAction::RequireObject() const
{
    // Execute and GetJson both fetch the object here, so they share one message for a missing
    // link.
    return m_object.Require(ActionTexts::OpenCartNoObject);
}

void TOpenCartSaveAction::Execute()
{
    TOpenCartObjectAction &object = RequireObject();
    const TOpenCartObjectAction::TOpenCartObject type = object.ObjectType;
    const QString path = PathFor(type);
    const QByteArray body = RequireDocumentOf(object, ActionTexts::JsonNoDocument).ToString().toUtf8();
    // An order difference names no object: its update goes to the bare path.
    const QString param = type == TOpenCartObjectAction::ocoOrderDiff ? QString() : object.ExpandedParam();
    // Passing this action as the sender puts the request messages under the save, not under the
    // linked object action.
    const OpenCartClient client = object.MakeClient(this);
    const QString text = New ? client.Send("POST", path, body) : client.Send("PUT", path + u'/' + param, body);

    // The reply replaces the document before it is checked, so after a refused save the script can
    // still read what the shop answered.
    FreeDocument();
    SetDocumentFromText(text);
    const OpenCartAnswer answer(text);

    switch (type) {
    case TOpenCartObjectAction::ocoProduct:
        if (!answer.Succeeded())
            throw Exception(answer.Text());
        LogExecuted(New ? ActionTexts::OpenCartAddedArticle.arg(RequiredMember(answer, QStringLiteral("product_id")))
                        : ActionTexts::OpenCartUpdatedArticle.arg(param));
        return;
    case TOpenCartObjectAction::ocoManufacturer:
        if (!answer.Succeeded())
            throw Exception(ErrorOf(answer));
        LogExecuted(New ? ActionTexts::OpenCartAddedManufacturer.arg(RequiredMember(answer, QStringLiteral("data/id")))
                        : ActionTexts::OpenCartUpdatedManufacturer.arg(param));
        return;
    // Only ocoOrderDiff gets here, as PathFor has thrown for the remaining types.
    default:
        if (!answer.Succeeded())
            throw Exception(ErrorOf(answer));
        LogExecuted(ActionTexts::OpenCartOrderDiffReported);
        return;
    }
}

QString TOpenCartSaveAction::GetJson()
{
    JsonValue sample = JsonValue::object();
    switch (RequireObject().ObjectType) {
    case TOpenCartObjectAction::ocoProduct:
        sample.add(QStringLiteral("success"), JsonValue::boolean(true));
        sample.add(QStringLiteral("product_id"), JsonValue::integer(0));
        sample.add(QStringLiteral("error"), JsonValue::string(QString()));
        break;
    case TOpenCartObjectAction::ocoManufacturer: {
        // Nested because Execute reads a new manufacturer's id from "data/id", while a product's
        // id sits at the top level.
        JsonValue data = JsonValue::object();
        data.add(QStringLiteral("id"), JsonValue::integer(0));
        sample.add(QStringLiteral("success"), JsonValue::boolean(true));
        sample.add(QStringLiteral("data"), std::move(data));
        break;
    }
    default:
        throw Exception(ActionTexts::OpenCartUnknownObjectType);
    }
    return JsonWriter::write(sample);
}

bool TOpenCartSaveAction::References(const QString &name)
{
    // The link is not covered by the inherited search, so its name is compared first.
    return m_object.IsNamed(name) || TJsonObjectAction::References(name);
}
