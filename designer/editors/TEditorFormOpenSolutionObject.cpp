/*
 * Adds the API key, kind, parameter and XML template to the editor that the service object actions
 * share. The constructor only declares the controls and their properties; loading and saving are
 * left to the base class.
 */
#include "designer/editors/TEditorFormOpenSolutionObject.h"

#include "designer/editors/EditorTexts.h"
#include "designer/editors/ServiceTemplateSamples.h"

using namespace EditorTexts::Services;

TEditorFormOpenSolutionObject::TEditorFormOpenSolutionObject(QWidget *parent)
    : TEditorFormServiceObject(parent)
{
    AddSecretBox(QStringLiteral("eApiKey"), LabelApiKey, QStringLiteral("ApiKey"));
    // The list keeps an order of its own; the values go by name.
    AddKindList(Kinds(OpenSolutionKinds,
                      {QStringLiteral("osoArticles"), QStringLiteral("osoArticle"), QStringLiteral("osoCategories"),
                       QStringLiteral("osoCategory"), QStringLiteral("osoAccounts"),
                       QStringLiteral("osoInventoryTransactions"), QStringLiteral("osoInventoryArticles"),
                       QStringLiteral("osoInventoryUnits"), QStringLiteral("osoStockTransactions")}));
    AddTextBox(QStringLiteral("eParameter"), LabelParameter, QStringLiteral("Param"));
    AddTemplatePage(CodeEditor::Xml, ServiceTemplateSamples::OpenSolution);
    // ApiKey is the only setting named for copying, so the kind, parameter and template are not
    // part of that list.
    CopySettingsOnNewAction(CopyOpenSolutionPrompt, {QStringLiteral("ApiKey")});
}
