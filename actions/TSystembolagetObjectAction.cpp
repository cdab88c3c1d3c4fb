/*
 * Turns the object type into a request path, fetches the answer with a client set up from the
 * script, and stores it as the action's document. GetJson takes the same route with a fixed
 * product query and returns the text without storing it.
 */
#include "actions/TSystembolagetObjectAction.h"

#include "actions/services/ProductCatalogueClient.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

namespace {

// The callback keeps the bare project pointer, so the script must outlive the client.
ProductCatalogueClient ClientOf(TJuxtornScript *project)
{
    ProductCatalogueClient client;
    client.TimeoutMs = project->HttpTimeout;
    client.Cancelled = [project] { return project->Cancel(); };
    return client;
}

} // namespace

void TSystembolagetObjectAction::Execute()
{
    TJuxtornScript *project = GetProject();
    QString path;
    switch (ObjectType) {
    case sboProducts: path = QStringLiteral("product?") + project->GetVarText(Param, nfaException); break;
    case sboCountries: path = QStringLiteral("country"); break;
    case sboTags: path = QStringLiteral("tag"); break;
    default: throw Exception(ActionTexts::OpenCartUnknownObjectType);
    }
    // The path is complete by now, so an unknown type or a failing Param throws before the old
    // document is dropped.
    FreeDocument();
    SetDocumentFromText(ClientOf(project).GetAsObject(path));
    LogExecuted(ActionTexts::SystembolagetGet.arg(path));
}

QString TSystembolagetObjectAction::GetJson()
{
    QString path;
    switch (ObjectType) {
    case sboProducts: path = QStringLiteral("product?order_by=price&order=ASC"); break;
    case sboCountries: path = QStringLiteral("country"); break;
    case sboTags: path = QStringLiteral("tag"); break;
    // Unlike Execute, an unknown type yields empty text here and no exception.
    default: return QString();
    }
    return ClientOf(GetProject()).GetAsObject(path);
}

const NameRules &TSystembolagetObjectAction::GetNameRules() const
{
    // Copies the inherited rules and adds Param; built on the first call and shared by all
    // instances.
    static const NameRules rules = [this] {
        NameRules list = TJsonObjectAction::GetNameRules();
        list.append({"Param", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot});
        return list;
    }();
    return rules;
}
