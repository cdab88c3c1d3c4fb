#pragma once

#include <QDialog>

class QPushButton;
class QWidget;

// A dialog with "&OK" and "&Cancel" on a bottom panel; the derived window
// puts its controls into Client. OK closes the dialog only when CheckOK
// returns without raising: a failed check has shown its message and the
// dialog stays open with what was entered.
class TEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit TEditForm(QWidget *parent = nullptr);

    QWidget *Client = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    void accept() override;

protected:
    // Raises (usually through AbortMsg) to keep the dialog open.
    virtual void CheckOK() {}

    void showEvent(QShowEvent *event) override;

private:
    bool FCentred = false;
};
