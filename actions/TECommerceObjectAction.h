#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TXmlObjectAction.h"

#include <QStringList>

// Asks the customer's e-commerce stock service how many pieces of one
// article the stores nearest to a store hold, and keeps the answer as its
// XML document, which the XML actions read like any XML object's. The
// inherited source settings are kept and stored but not used.
class TECommerceObjectAction : public TXmlObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "FunctionToCall")
    Q_PROPERTY(TECommerceFunctions FunctionToCall MEMBER FunctionToCall)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)

public:
    enum TECommerceFunctions { ecfGetArticleCountNearestStores };
    Q_ENUM(TECommerceFunctions)

    using TXmlObjectAction::TXmlObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpECommerce; }
    static int GetImageIndex() { return 19; }

    TECommerceFunctions FunctionToCall = ecfGetArticleCountNearestStores;
    // Lines of a name, "=" and a template value: "storeNumber" and
    // "articleNumber".
    QStringList Parameters;

    // Calls the service at its default endpoint; the document is replaced
    // only once the call has returned.
    void Execute() override;
    const NameRules &GetNameRules() const override;

private:
    // The expanded value of the named line as an integer; a missing line
    // reads as empty, which is no integer.
    qint32 IntegerParameter(const QString &name);
};
