/*
 * Edits a table's name and its list of columns, with the tree widget as the only store of the
 * columns. SetTable fills the tree and Rows reads it back, both using text columns 0, 1 and 2 for
 * name, type and size. AddField and EditField run a modal TDefineFieldForm and pass its texts to
 * SetRow only after it was accepted. SetRow is the one place that writes a row.
 */
#include "connections/frames/TDefineTableForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/frames/TDefineFieldForm.h"
#include "core/support/Notifier.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the button; callers use the pointer only for signals and layout.
QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

TDefineTableForm::TDefineTableForm(QWidget *parent)
    : QDialog(parent)
    , m_tableName(new QLineEdit(this))
    , m_fields(new QTreeWidget(this))
{
    setWindowTitle(ConnectionTexts::DefineTableCaption);
    m_tableName->setObjectName(QStringLiteral("eTableName"));
    m_fields->setObjectName(QStringLiteral("lvFields"));
    m_fields->setRootIsDecorated(false);
    m_fields->setHeaderLabels(
        {ConnectionTexts::ColumnFieldName, ConnectionTexts::ColumnDataType, ConnectionTexts::ColumnSize});

    auto *nameLabel = new QLabel(ConnectionTexts::DefineTableName, this);
    // As buddy, the box gets the focus when the user presses the label's mnemonic, if its text has
    // one.
    nameLabel->setBuddy(m_tableName);

    auto *add = button(this, ConnectionTexts::ButtonAdd, "bAdd");
    auto *edit = button(this, ConnectionTexts::ButtonEdit, "bEdit");
    auto *remove = button(this, ConnectionTexts::ButtonDelete, "bDelete");
    connect(add, &QPushButton::clicked, this, &TDefineTableForm::AddField);
    connect(edit, &QPushButton::clicked, this, &TDefineTableForm::EditField);
    connect(remove, &QPushButton::clicked, this, &TDefineTableForm::DeleteField);

    auto *fieldsBox = new QGroupBox(ConnectionTexts::DefineTableFields, this);
    auto *fieldButtons = new QVBoxLayout;
    fieldButtons->addWidget(add);
    fieldButtons->addWidget(edit);
    fieldButtons->addWidget(remove);
    fieldButtons->addStretch();
    auto *fieldsLayout = new QHBoxLayout(fieldsBox);
    fieldsLayout->addWidget(m_fields);
    fieldsLayout->addLayout(fieldButtons);

    auto *ok = button(this, ConnectionTexts::ButtonOK, "bOK");
    ok->setDefault(true);
    auto *cancel = button(this, ConnectionTexts::ButtonCancel, "bCancel");
    connect(ok, &QPushButton::clicked, this, &TDefineTableForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TDefineTableForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(m_tableName);
    layout->addWidget(fieldsBox);
    layout->addLayout(buttons);
}

void TDefineTableForm::SetTable(const QString &TableName, const QList<LocalFieldRow> &Rows)
{
    m_tableName->setText(TableName);
    // Clearing deletes the old items, so a second call replaces the columns instead of adding to
    // them. Each SetRow selects its row, which leaves the last column selected.
    m_fields->clear();
    for (const LocalFieldRow &row : Rows)
        SetRow(-1, row);
}

QString TDefineTableForm::TableName() const
{
    return m_tableName->text();
}

QList<LocalFieldRow> TDefineTableForm::Rows() const
{
    // SetRow makes no nested items, so the top-level ones are all the columns, in the order shown.
    QList<LocalFieldRow> rows;
    for (int i = 0; i < m_fields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_fields->topLevelItem(i);
        rows.append(LocalFieldRow{item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// Index -1 appends a row.
void TDefineTableForm::SetRow(int Index, const LocalFieldRow &Row)
{
    // An item made with the tree as parent goes to the end and belongs to the tree. An Index of 0
    // or more must name an existing row, because topLevelItem answers null outside the range.
    QTreeWidgetItem *item = Index < 0 ? new QTreeWidgetItem(m_fields) : m_fields->topLevelItem(Index);
    item->setText(0, Row.Name);
    item->setText(1, Row.TypeName);
    item->setText(2, Row.SizeText);
    m_fields->setCurrentItem(item);
}

void TDefineTableForm::AddField()
{
    TDefineFieldForm dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        SetRow(-1, LocalFieldRow{dialog.FieldName(), dialog.TypeName(), dialog.SizeText()});
}

void TDefineTableForm::EditField()
{
    QTreeWidgetItem *item = m_fields->currentItem();
    if (!item)
        return;
    // SetRow finds its row by position. The dialog is modal, so the position still holds when it
    // closes.
    const int index = m_fields->indexOfTopLevelItem(item);
    TDefineFieldForm dialog(this);
    dialog.SetField(item->text(0), item->text(1), item->text(2));
    if (dialog.exec() == QDialog::Accepted)
        SetRow(index, LocalFieldRow{dialog.FieldName(), dialog.TypeName(), dialog.SizeText()});
}

void TDefineTableForm::DeleteField()
{
    QTreeWidgetItem *item = m_fields->currentItem();
    // Without a current item the question is not asked. Deleting an item also takes it out of its
    // tree, so no separate removal is needed.
    if (item && YesNoMsg(ConnectionTexts::DeleteField.arg(item->text(0))))
        delete item;
}
