/*
 * Turns two named parameters into integers, asks the stock service for its answer and stores that
 * text as the action's XML document. Both parameters are converted before the proxy is created, so
 * a bad one ends the run without a call.
 */
#include "actions/TECommerceObjectAction.h"

#include "actions/NameValueLookup.h"
#include "actions/services/ECommerceWSProxyUnit.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

qint32 TECommerceObjectAction::IntegerParameter(const QString &name)
{
    const QString value = GetProject()->GetVarText(ValueOfName(Parameters, name).value_or(QString()), nfaException);
    bool ok = false;
    // Blanks around the number are dropped for the conversion only: " 42 " gives 42, while "4 2"
    // throws and is quoted as expanded.
    const qint32 number = value.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(ActionTexts::NotAValidInteger.arg(value));
    return number;
}

void TECommerceObjectAction::Execute()
{
    if (FunctionToCall != ecfGetArticleCountNearestStores)
        throw Exception(ActionTexts::ECommerceUnknownFunction);
    const qint32 articleNumber = IntegerParameter(QStringLiteral("articleNumber"));
    const qint32 storeNumber = IntegerParameter(QStringLiteral("storeNumber"));
    // Always the default endpoint with a fresh transport and its own
    // time-outs, without credentials; killing the run ends a waiting call.
    const std::unique_ptr<ECommerceWSProxy> service = GetECommerceWSProxy(false, QString());
    TJuxtornScript *project = GetProject();
    service->Transport().SetCancelled([project] { return project->Cancel(); });
    // The store goes first here, the reverse of the order in which the two were read. Both are
    // qint32, so the compiler would not notice a swap.
    const QString answer = service->getArticleCountNearestStores(storeNumber, articleNumber);
    FreeDocument();
    SetDocumentFromText(answer);
    LogExecuted(ActionTexts::ECommerceGetArticleCountNearestStores);
}

const NameRules &TECommerceObjectAction::GetNameRules() const
{
    static const NameRules rules = TXmlObjectAction::GetNameRules() + NameRules{
        {"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
