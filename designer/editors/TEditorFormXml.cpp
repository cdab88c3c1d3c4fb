/*
 * Turns TXMLValue items into rows of path, attribute and a third text, and back, and fills rows
 * from two dialogs. ForWrite, set at construction, decides whether the third text is the value to
 * write or a variable name, and the rows, the items and the define dialog all follow it. The
 * iterator form also supplies a base path, which the define dialog receives as RequiredPath.
 */
#include "designer/editors/TEditorFormXml.h"

#include "actions/TXMLValue.h"
#include "actions/TXmlObjectAction.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TDefineXmlValueForm.h"
#include "designer/editors/TSelectXmlPathForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Row columns: the path, the attribute, then the variable name or value.
enum { PathColumn, AttributeColumn, ThirdColumn };

QStringList Columns(bool forWrite)
{
    QStringList columns{EditorTexts::ColumnPath, EditorTexts::ColumnAttribute};
    if (forWrite)
        columns.append(EditorTexts::ColumnValue);
    return columns;
}

} // namespace

TEditorFormXml::TEditorFormXml(QWidget *parent, bool forWrite)
    : TEditorFormDocumentValues({EditorTexts::LabelXmlObject, QStringLiteral("eXmlObject"), "XmlObject",
                                 &TXmlObjectAction::staticMetaObject, EditorTexts::DefineXmlObject},
                                Columns(forWrite), {280, 100, 100}, parent)
{
    ForWrite = forWrite;
}

// The row is created outside any tree, so the caller has to insert or delete it. The value must be
// a TXMLValue, as the cast is unchecked.
QTreeWidgetItem *TEditorFormXml::RowFromValue(QObject *value) const
{
    const auto *item = static_cast<TXMLValue *>(value);
    auto *row = new QTreeWidgetItem;
    row->setText(PathColumn, item->Path);
    row->setText(AttributeColumn, item->Attribute);
    row->setText(ThirdColumn, ForWrite ? item->Value : item->VariableName);
    return row;
}

void TEditorFormXml::ValueFromRow(const QTreeWidgetItem *row, QObject *value) const
{
    auto *item = static_cast<TXMLValue *>(value);
    item->Path = row->text(PathColumn);
    item->Attribute = row->text(AttributeColumn);
    (ForWrite ? item->Value : item->VariableName) = row->text(ThirdColumn);
}

// Serves new and existing rows alike. Cancelling returns false and leaves the row untouched.
bool TEditorFormXml::DefineRow(QTreeWidgetItem *row, QObject *object)
{
    TDefineXmlValueForm form(this);
    form.SetForWrite(ForWrite);
    form.RequiredPath = GetBasePath();
    form.Action = static_cast<TXmlObjectAction *>(object);
    // A row already in a tree is being edited and seeds the dialog; one outside a tree is new, so
    // the dialog keeps its initial state.
    if (row->treeWidget()) {
        form.ePath->setText(row->text(PathColumn));
        // An empty attribute stands for the node's own value.
        const bool attribute = !row->text(AttributeColumn).isEmpty();
        (attribute ? form.rbAttribute : form.rbNodeValue)->setChecked(true);
        form.eAttributes->setCurrentText(row->text(AttributeColumn));
        (ForWrite ? form.eValue : form.eVarName)->setText(row->text(ThirdColumn));
        form.UpdateAttributeBox();
    }
    if (form.exec() != QDialog::Accepted)
        return false;
    row->setText(PathColumn, form.ePath->text());
    // Drops any attribute name left in the box when the node value is chosen, so that the row
    // reads as a node value next time.
    row->setText(AttributeColumn, form.rbNodeValue->isChecked() ? QString() : form.eAttributes->currentText());
    row->setText(ThirdColumn, (ForWrite ? form.eValue : form.eVarName)->text());
    return true;
}

// Gives one row per selected node with only the path filled in, so each starts as a node value.
// The rows belong to no tree yet, and cancelling gives an empty list.
QList<QTreeWidgetItem *> TEditorFormXml::MultiAddRows(QObject *object)
{
    TSelectXmlPathForm form(this);
    form.Action = static_cast<TXmlObjectAction *>(object);
    form.SetMultiSelect(true);
    QList<QTreeWidgetItem *> rows;
    if (form.Execute() != QDialog::Accepted)
        return rows;
    for (const QTreeWidgetItem *node : form.SelectedNodes())
        rows.append(new QTreeWidgetItem(QStringList{form.Path(node), QString(), QString()}));
    return rows;
}

TEditorFormXmlRead::TEditorFormXmlRead(QWidget *parent)
    : TEditorFormXml(parent, false)
{
}

TEditorFormXmlIterator::TEditorFormXmlIterator(QWidget *parent)
    : TEditorFormXml(parent, false)
{
    AddIteratorPath();
}

QString TEditorFormXmlIterator::GetBasePath() const
{
    // Reads the box rather than the action, so a path not yet saved already counts.
    return ePath->text();
}

void TEditorFormXmlIterator::PathClick()
{
    auto *object = static_cast<TXmlObjectAction *>(SelectedObject());
    if (!object)
        return;
    TSelectXmlPathForm form(this);
    form.Action = object;
    // Accepting without a current node keeps the old path.
    if (form.Execute() == QDialog::Accepted && form.vst->currentItem())
        ePath->setText(form.Path(form.vst->currentItem()));
}

TEditorFormXmlWrite::TEditorFormXmlWrite(QWidget *parent)
    : TEditorFormXml(parent, true)
{
}
