/*
 * Fills the action's JSON document from its own template or from the shop, or deletes a product
 * there. Execute tries these in a fixed order: template text first, then Delete, then a read whose
 * path RequestFor picks. MakeClient supplies the client for the requests here and for the save
 * action, wired to the run's cancel flag and log. GetJson returns JSON text for the same settings
 * without setting the document.
 */
#include "actions/TOpenCartObjectAction.h"

#include "actions/services/OpenCartAnswer.h"
#include "actions/services/OpenCartClient.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TMessageType.h"
#include "core/support/Exception.h"

namespace {

struct Request
{
    QString Path;
    // Set for the product and manufacturer lists, which Execute reads with GetAllPages; the other
    // types take a single Send.
    bool Paged = false;
};

// Turns a type and the expanded Param into a request: ocoOrder with "17" gives "orders/17", not
// paged.
Request RequestFor(TOpenCartObjectAction::TOpenCartObject type, const QString &param)
{
    using A = TOpenCartObjectAction;
    switch (type) {
    case A::ocoProducts: return {QStringLiteral("products"), true};
    case A::ocoProduct: return {QStringLiteral("products/") + param};
    case A::ocoOrders: return {QStringLiteral("orders")};
    case A::ocoOrder: return {QStringLiteral("orders/") + param};
    case A::ocoManufacturers: return {QStringLiteral("manufacturers"), true};
    case A::ocoManufacturer: return {QStringLiteral("manufacturers/") + param};
    case A::ocoCancelOrder: return {QStringLiteral("order_cancel/") + param};
    case A::ocoOrderDiff: break;
    }
    // Reached for ocoOrderDiff, which cannot be read, and for a value outside the enum.
    throw Exception(ActionTexts::OpenCartUnknownObjectType);
}

} // namespace

QString TOpenCartObjectAction::ExpandedParam() const
{
    return GetProject()->GetVarText(Param, nfaException);
}

OpenCartClient TOpenCartObjectAction::MakeClient(TJuxScriptAction *sender) const
{
    TJuxtornScript *project = GetProject();
    OpenCartClient client(project->GetVarText(Domain, nfaException), project->GetVarText(SecretKey, nfaException));
    // Both callbacks hold plain pointers, so the client must not outlive the project or the
    // sender; the callers keep it within one method.
    client.Cancelled = [project] { return project->Cancel(); };
    client.Answered = [project, sender](const QString &url) {
        project->AddMessage(sender->Prefix, sender, ActionTexts::HttpOkFor.arg(url), mtActionExecuted, false, false);
    };
    return client;
}

void TOpenCartObjectAction::Execute()
{
    // Trimmed, so a template of blank lines counts as empty and the request goes ahead.
    const QString templateText = Template.join(QStringLiteral("\r\n")).trimmed();
    if (!templateText.isEmpty()) {
        FreeDocument();
        SetDocumentFromText(templateText);
        LogExecuted(ActionTexts::JsonLoadFromTemplate);
        return;
    }
    // Expanded for the list types too, so a Param that fails to expand stops those reads as well.
    const QString param = ExpandedParam();
    if (Delete) {
        DeleteProduct(param);
        return;
    }
    // Comes before FreeDocument, so an unsupported type throws while the former document is still
    // there.
    const Request request = RequestFor(ObjectType, param);
    FreeDocument();
    const OpenCartClient client = MakeClient(this);
    // GetAllPages yields a finished document, while Send yields text that still has to be parsed.
    if (request.Paged)
        SetDocument(client.GetAllPages(request.Path));
    else
        SetDocumentFromText(client.Send("GET", request.Path));
    LogExecuted(ActionTexts::OpenCartGet.arg(request.Path));
}

// The document of the last read stays as it is.
void TOpenCartObjectAction::DeleteProduct(const QString &param)
{
    // Refused before a client is made, so no request goes out for another type.
    if (ObjectType != ocoProduct)
        throw Exception(ActionTexts::OpenCartUnknownObjectType);
    const OpenCartAnswer answer(MakeClient(this).Send("DELETE", QStringLiteral("products/") + param));
    if (!answer.Succeeded())
        throw Exception(answer.Text());
    LogExecuted(ActionTexts::OpenCartDeleted.arg(param));
}

QString TOpenCartObjectAction::GetJson()
{
    const QString templateText = Template.join(QString());
    if (!templateText.trimmed().isEmpty())
        return templateText;
    QString path;
    switch (ObjectType) {
    case ocoProducts: path = QStringLiteral("products"); break;
    case ocoProduct: path = QStringLiteral("products/") + ExpandedParam(); break;
    case ocoOrders: path = QStringLiteral("orders"); break;
    case ocoOrder: path = QStringLiteral("order/") + ExpandedParam(); break;
    case ocoManufacturers: path = QStringLiteral("manufacturers/limit/10000/page/1"); break;
    case ocoManufacturer: path = QStringLiteral("manufacturers/limit/1/page/1"); break;
    case ocoOrderDiff:
    case ocoCancelOrder: return QString();
    }
    return MakeClient(this).Send("GET", path);
}

const NameRules &TOpenCartObjectAction::GetNameRules() const
{
    // Built once, on the first call: a copy of the inherited rules with one more for each property
    // listed in the loop.
    static const NameRules rules = [this] {
        NameRules list = TJsonObjectAction::GetNameRules();
        for (const char *property : {"Domain", "SecretKey", "Param"})
            list.append({property, NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot});
        return list;
    }();
    return rules;
}
