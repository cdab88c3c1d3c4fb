/*
 * Builds the editor by calling the base class's row helpers in display order: the details rows
 * first, then the template page. Loading, saving and the template buttons all run in the base
 * class.
 */
#include "designer/editors/TEditorFormOpencartObject.h"

#include "designer/editors/EditorTexts.h"
#include "designer/editors/ServiceTemplateSamples.h"

using namespace EditorTexts::Services;

TEditorFormOpencartObject::TEditorFormOpencartObject(QWidget *parent)
    : TEditorFormServiceObject(parent)
{
    AddTextBox(QStringLiteral("eDomain"), LabelDomain, QStringLiteral("Domain"));
    AddSecretBox(QStringLiteral("eSecretKey"), LabelSecretKey, QStringLiteral("SecretKey"));
    // Captions and value names are paired by position, so OpencartKinds must keep exactly this
    // order.
    AddKindList(Kinds(OpencartKinds,
                      {QStringLiteral("ocoProducts"), QStringLiteral("ocoProduct"), QStringLiteral("ocoOrders"),
                       QStringLiteral("ocoOrder"), QStringLiteral("ocoManufacturers"),
                       QStringLiteral("ocoManufacturer"), QStringLiteral("ocoOrderDiff"),
                       QStringLiteral("ocoCancelOrder")}));
    AddTextBox(QStringLiteral("eParameter"), LabelParameter, QStringLiteral("Param"));
    AddCheck(QStringLiteral("cbDelete"), CaptionDelete, QStringLiteral("Delete"));
    // Ends the details page, so all details rows have to be added before it.
    AddTemplatePage(CodeEditor::PlainText, ServiceTemplateSamples::Opencart);
    CopySettingsOnNewAction(CopyOpencartPrompt, {QStringLiteral("Domain"), QStringLiteral("SecretKey")});
}
