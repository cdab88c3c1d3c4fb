#pragma once

#include "connections/LoginPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal login dialog: user name and password (shown as "*"), OK (the
// default) and Cancel (also Escape).
class TLoginPrompt : public QDialog
{
    Q_OBJECT

public:
    TLoginPrompt(const QString &UserName, const QString &Password, bool UserEnabled,
                 bool PasswordEnabled, QWidget *parent = nullptr);

    QString UserName() const;
    QString Password() const;

private:
    QLabel *m_userLabel;
    QLineEdit *m_userName;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
};

// What the designer installs (InstallLoginPrompter): shows the dialog.
// It must be asked on the user-interface thread; a run thread reaches it
// through the designer's hook that hands work to that thread.
class DialogLoginPrompter : public ILoginPrompter
{
public:
    bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled,
                     bool PasswordEnabled) override;
};
