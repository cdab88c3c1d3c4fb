/*
 * Builds two pages for a service call: one with the function, its parameters, the address and the
 * login, the other with a mock-up response highlighted as XML. Each control is tied to an action
 * property by name.
 */
#include "designer/editors/TEditorFormFerndalWebService.h"

#include "designer/editors/EditorTexts.h"

#include <QLineEdit>

using namespace EditorTexts::Services;

TEditorFormFerndalWebService::TEditorFormFerndalWebService(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionDetails, QStringLiteral("tbDetails"), TabDetails);
    AddList(QStringLiteral("eAction"), LabelAction, QStringLiteral("FunctionToCall"), FerndalFunctions);
    AddTextBox(QStringLiteral("eParameters"), LabelParameters, QStringLiteral("Parameters"));
    AddTextBox(QStringLiteral("eUrl"), LabelUrl, QStringLiteral("Url"));
    AddTextBox(QStringLiteral("eUserName"), LabelUsername, QStringLiteral("UserName"));
    // Built by hand to set the masked echo mode; the row therefore passes its own binding, of kind
    // Secret.
    auto *password = new QLineEdit(Page());
    password->setObjectName(QStringLiteral("ePassword"));
    password->setEchoMode(QLineEdit::Password);
    AddRow(LabelPassword, password, {password->objectName(), QStringLiteral("Password"), EditorBinding::Secret, true});
    EndPage();

    AddSection(SectionMockup, QStringLiteral("tbMockup"), TabMockup);
    // Parented to Page(), so it has to come after the AddSection call for the mock-up page.
    auto *mockup = new CodeEditor(Page());
    mockup->setObjectName(QStringLiteral("eMockupResponse"));
    mockup->SetHighlighting(CodeEditor::Xml);
    AddRow(LabelMockupResponse, mockup,
           {mockup->objectName(), QStringLiteral("MockupResponse"), EditorBinding::Lines, true});
}
