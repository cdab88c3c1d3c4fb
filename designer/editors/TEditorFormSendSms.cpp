/*
 * Builds one page with the provider, the login and the message, each row bound to a property of
 * the action. Choosing a provider does not change the other rows.
 */
#include "designer/editors/TEditorFormSendSms.h"

#include "designer/editors/EditorTexts.h"

#include <QLineEdit>

using namespace EditorTexts::Transfer;

TEditorFormSendSms::TEditorFormSendSms(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionSms, QStringLiteral("tbSms"), TabSms);
    AddList(QStringLiteral("eProvider"), LabelProvider, QStringLiteral("Provider"), SmsProviders);
    AddTextBox(QStringLiteral("eUserName"), LabelUsername, QStringLiteral("UserName"));
    // Made by hand so that the input is masked and the row uses the Secret binding instead of the
    // plain text one.
    auto *password = new QLineEdit(Page());
    password->setObjectName(QStringLiteral("ePassword"));
    password->setEchoMode(QLineEdit::Password);
    AddRow(LabelPassword, password, {password->objectName(), QStringLiteral("Password"), EditorBinding::Secret, true});
    AddTextBox(QStringLiteral("eNumber"), LabelPhoneNumber, QStringLiteral("Number"));
    AddTextBox(QStringLiteral("eBody"), LabelText, QStringLiteral("Body"));
    AddTextBox(QStringLiteral("eSender"), LabelSender, QStringLiteral("Sender"));
    EndPage();
}
