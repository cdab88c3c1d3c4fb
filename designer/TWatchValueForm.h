#pragma once

#include <QDialog>

class QPlainTextEdit;

// The "Watch value" window: a resizable tool window holding a watch's value
// text in a memo with both scroll bars.
class TWatchValueForm : public QDialog
{
    Q_OBJECT

public:
    explicit TWatchValueForm(QWidget *parent = nullptr);

    void SetValueText(const QString &text);
    QString ValueText() const;

private:
    QPlainTextEdit *mValue = nullptr;
};
