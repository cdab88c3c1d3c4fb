#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// The "Define field" dialog of the local-table kind: a column's name, type
// and size. The size is for "String" only; OK checks the field
// (CheckLocalField) and keeps the dialog open with an error box while it
// fails.
class TDefineFieldForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDefineFieldForm(QWidget *parent = nullptr);

    // Fills the dialog from a row of the table dialog; a type it does not
    // list shows as "String".
    void SetField(const QString &Name, const QString &TypeName, const QString &SizeText);
    QString FieldName() const;
    QString TypeName() const;
    QString SizeText() const;

    void accept() override;

private:
    // The user chose another type.
    void TypeChanged();
    void UpdateSizeEnabled();

    QLineEdit *m_name;
    QComboBox *m_type;
    QLabel *m_sizeLabel;
    QLineEdit *m_size;
};
