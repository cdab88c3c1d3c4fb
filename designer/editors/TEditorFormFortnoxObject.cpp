/*
 * Adds two secret boxes, a kind list, a parameter box and an XML template page to the base editor,
 * in the order of the calls.
 */
#include "designer/editors/TEditorFormFortnoxObject.h"

#include "designer/editors/EditorTexts.h"
#include "designer/editors/ServiceTemplateSamples.h"

using namespace EditorTexts::Services;

TEditorFormFortnoxObject::TEditorFormFortnoxObject(QWidget *parent)
    : TEditorFormServiceObject(parent)
{
    AddSecretBox(QStringLiteral("eAccessToken"), LabelAccessToken, QStringLiteral("AccessToken"));
    AddSecretBox(QStringLiteral("eClientSecret"), LabelClientSecret, QStringLiteral("ClientSecret"));
    // The fourteen identifiers run in pairs, the plural form before the singular, as in foArticles
    // and foArticle.
    AddKindList(Kinds(FortnoxKinds,
                      {QStringLiteral("foArticles"), QStringLiteral("foArticle"), QStringLiteral("foCustomers"),
                       QStringLiteral("foCustomer"), QStringLiteral("foOrders"), QStringLiteral("foOrder"),
                       QStringLiteral("foSuppliers"), QStringLiteral("foSupplier"), QStringLiteral("foInvoices"),
                       QStringLiteral("foInvoice"), QStringLiteral("foPaymentTerms"), QStringLiteral("foPaymentTerm"),
                       QStringLiteral("foDeliversWay"), QStringLiteral("foDeliverWay")}));
    AddTextBox(QStringLiteral("eParameter"), LabelParameter, QStringLiteral("Param"));
    AddTemplatePage(CodeEditor::Xml, ServiceTemplateSamples::Fortnox);
    // Only the properties named here are handed over for copying into a new action, so a further
    // credential has to be added to this list as well as given a box.
    CopySettingsOnNewAction(CopyFortnoxPrompt, {QStringLiteral("AccessToken"), QStringLiteral("ClientSecret")});
}
