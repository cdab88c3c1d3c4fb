/*
 * Asks for a user name and password in a modal dialog and passes them back through the caller's
 * references. DialogLoginPrompter makes a TLoginPrompt from the given values, runs it and reads
 * both boxes after OK. The texts are not checked, so empty ones are accepted as well.
 */
#include "connections/frames/TLoginPrompt.h"

#include "connections/ConnectionTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLoginPrompt::TLoginPrompt(const QString &UserName, const QString &Password, bool UserEnabled,
                           bool PasswordEnabled, QWidget *parent)
    : QDialog(parent)
    , m_userLabel(new QLabel(ConnectionTexts::LoginUserName, this))
    , m_userName(new QLineEdit(UserName, this))
    , m_passwordLabel(new QLabel(ConnectionTexts::LoginPassword, this))
    , m_password(new QLineEdit(Password, this))
{
    setWindowTitle(ConnectionTexts::LoginCaption);
    m_userName->setObjectName(QStringLiteral("eUserName"));
    m_password->setObjectName(QStringLiteral("ePassword"));
    // The echo mode changes only what is drawn; text() still answers the real password.
    m_password->setEchoMode(QLineEdit::Password);
    // A disabled box still shows the value it was given. With UserEnabled false and
    // PasswordEnabled true, the user sees the name and can type only the password.
    m_userLabel->setEnabled(UserEnabled);
    m_userName->setEnabled(UserEnabled);
    m_passwordLabel->setEnabled(PasswordEnabled);
    m_password->setEnabled(PasswordEnabled);

    auto *ok = new QPushButton(ConnectionTexts::LoginOK, this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(ConnectionTexts::LoginCancel, this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(m_userLabel, m_userName);
    form->addRow(m_passwordLabel, m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QString TLoginPrompt::UserName() const
{
    return m_userName->text();
}

QString TLoginPrompt::Password() const
{
    return m_password->text();
}

bool DialogLoginPrompter::LoginPrompt(QString &UserName, QString &Password, bool UserEnabled,
                                      bool PasswordEnabled)
{
    TLoginPrompt dialog(UserName, Password, UserEnabled, PasswordEnabled);
    // On Cancel both references keep the values they came with, and false tells the caller so.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both are written back even if a box was disabled; that one still holds its starting text.
    UserName = dialog.UserName();
    Password = dialog.Password();
    return true;
}
