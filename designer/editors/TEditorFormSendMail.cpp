/*
 * Builds two pages, the server settings and the message, with rows bound to the action's
 * properties. AddSection with a page name opens a page and EndPage closes it, so the rows between
 * the two calls belong to that page.
 */
#include "designer/editors/TEditorFormSendMail.h"

#include "designer/editors/EditorTexts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace EditorTexts::Transfer;

TEditorFormSendMail::TEditorFormSendMail(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionSmtp, QStringLiteral("tbSmtp"), TabSmtp);
    AddTextBox(QStringLiteral("eHost"), LabelHost, QStringLiteral("Host"), false);
    AddIntegerBox(QStringLiteral("ePort"), LabelPort, QStringLiteral("Port"));
    AddTextBox(QStringLiteral("eUserName"), LabelUsername, QStringLiteral("UserName"));
    // Built by hand instead of with AddTextBox, because it needs masked input and the Secret
    // binding.
    auto *password = new QLineEdit(Page());
    password->setObjectName(QStringLiteral("ePassword"));
    password->setEchoMode(QLineEdit::Password);
    AddRow(LabelPassword, password, {password->objectName(), QStringLiteral("Password"), EditorBinding::Secret, true});
    AddTextBox(QStringLiteral("eSender"), LabelSender, QStringLiteral("Sender"));
    AddCheck(QStringLiteral("cbAuthenticate"), CaptionAuthenticate, QStringLiteral("Authenticate"));
    AddList(QStringLiteral("eTLS"), LabelTls, QStringLiteral("TLS"), TlsModes);
    EndPage();

    AddSection(SectionSmtp, QStringLiteral("tbMail"), TabMail);
    AddTextBox(QStringLiteral("eTo"), LabelTo, QStringLiteral("SendTo"));
    AddTextBox(QStringLiteral("eCc"), LabelCc, QStringLiteral("Cc"));
    AddTextBox(QStringLiteral("eBcc"), LabelBcc, QStringLiteral("Bcc"));
    AddTextBox(QStringLiteral("eSubject"), LabelSubject, QStringLiteral("Subject"));
    auto *body = new QPlainTextEdit(Page());
    body->setObjectName(QStringLiteral("eBody"));
    // Without wrapping, each line on screen is one real line of the text, which suits the Lines
    // binding.
    body->setLineWrapMode(QPlainTextEdit::NoWrap);
    body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddRow(LabelBody, body, {body->objectName(), QStringLiteral("Body"), EditorBinding::Lines, true});
    AddFileBox(QStringLiteral("eAttach"), LabelAttach, QStringLiteral("Attach"), AllFilesFilter);
    // The lookup relies on AddFileBox having just named its button btnBrowseFile on the current
    // page, so it must stay after that call and before EndPage.
    Page()->findChild<QPushButton *>(QStringLiteral("btnBrowseFile"))->setObjectName(QStringLiteral("btnBrowse"));
    EndPage();
}
