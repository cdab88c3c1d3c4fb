#pragma once

#include <QDialog>

class QLineEdit;
class TJuxtornServerFile;

// The name of a trigger group, new or renamed.
class TTriggerGroupEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTriggerGroupEditForm(QWidget *parent = nullptr);

    QString OldName;
    TJuxtornServerFile *ActiveServerFile = nullptr;

    QString Name() const;
    void SetName(const QString &Value);

    void accept() override;

private:
    QLineEdit *m_name;
};
