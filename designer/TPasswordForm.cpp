/*
 * Asks for a password and compares it with the one given to the constructor. Ask runs the dialog
 * modally and turns its result into a bool; the overridden accept is the gate, since both the OK
 * button and Enter end there.
 */
#include "designer/TPasswordForm.h"

#include "designer/DesignerTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordForm::TPasswordForm(QString password, QWidget *parent)
    : QDialog(parent)
    , m_password(std::move(password))
    , ePassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(DesignerTexts::PasswordCaption);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(DesignerTexts::PasswordText, this);
    label->setObjectName(QStringLiteral("lblText"));
    layout->addWidget(label);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(ePassword);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPasswordForm::accept);
    // Cancel leaves without looking at the text, and Ask then answers false.
    connect(buttons, &QDialogButtonBox::rejected, this, &TPasswordForm::reject);
    layout->addWidget(buttons);
}

bool TPasswordForm::Ask(const QString &password, QWidget *parent)
{
    // The form lives on the stack, so its copy of the password goes with it when the prompt ends.
    TPasswordForm form(password, parent);
    return form.exec() == QDialog::Accepted;
}

void TPasswordForm::accept()
{
    // The comparison is exact, case and spaces included. On a mismatch the typed text is kept for
    // correction.
    if (ePassword->text() == m_password)
        QDialog::accept();
}

void TPasswordForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box gets the focus once the prompt is on the screen.
    QMetaObject::invokeMethod(ePassword, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}
