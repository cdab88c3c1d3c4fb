#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The "Design time value" dialog: asks for a value that an action cannot
// compute while the script is designed.
class TDesignTimeValueForm : public QDialog
{
    Q_OBJECT

public:
    TDesignTimeValueForm(const QString &actionName, const QString &variableName, QWidget *parent = nullptr);

    void SetValue(const QString &value);
    QString Value() const;
    QString LabelText() const;

private:
    QLabel *lblText = nullptr;
    QLineEdit *eValue = nullptr;
};
