#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QTreeWidget;

// One column as the table dialog lists it: name, type name and size text.
struct LocalFieldRow
{
    QString Name;
    QString TypeName;
    QString SizeText;

    friend bool operator==(const LocalFieldRow &, const LocalFieldRow &) = default;
};

// The "Define table" dialog of the local-table kind: the table's name and
// its columns, added, edited and deleted through the define-field dialog.
// OK closes without further checks.
class TDefineTableForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDefineTableForm(QWidget *parent = nullptr);

    void SetTable(const QString &TableName, const QList<LocalFieldRow> &Rows);
    QString TableName() const;
    QList<LocalFieldRow> Rows() const;

    void AddField();
    void EditField();
    void DeleteField();

private:
    void SetRow(int Index, const LocalFieldRow &Row);

    QLineEdit *m_tableName;
    QTreeWidget *m_fields;
};
