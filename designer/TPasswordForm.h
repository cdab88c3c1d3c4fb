#pragma once

#include <QDialog>

class QLineEdit;

// The prompt for the password of a protected script file. OK closes it only
// when the typed text is the file's password exactly; otherwise it stays
// open without a message.
class TPasswordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordForm(QString password, QWidget *parent = nullptr);

    // Shows the prompt modally; true when the right password was entered.
    static bool Ask(const QString &password, QWidget *parent);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_password;
    QLineEdit *ePassword;
};
