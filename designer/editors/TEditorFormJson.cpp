/*
 * Translates between TJSONPath values and the rows of the value list, for reading and for writing
 * alike. ForWrite decides what a row's second text means and whether a type follows it, so
 * RowFromValue, ValueFromRow, DefineRow and MultiAddRows must agree on that layout. Rows are added
 * or changed through dialogs that pick from the JSON object, limited by GetBasePath. The iterator
 * variant supplies its own path as that limit; the read and write variants only fix the mode.
 */
#include "designer/editors/TEditorFormJson.h"

#include "actions/TJSONPath.h"
#include "actions/TJsonObjectAction.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TDefineJsonValueForm.h"
#include "designer/editors/TSelectJsonPathForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// SecondColumn is the value when writing and the variable name when reading; TypeColumn is filled
// only when writing.
enum { PathColumn, SecondColumn, TypeColumn };

QStringList Columns(bool forWrite)
{
    if (forWrite)
        return {EditorTexts::ColumnPath, EditorTexts::ColumnValue, EditorTexts::ColumnWhat};
    return {EditorTexts::ColumnPath};
}

QList<int> Widths(bool forWrite)
{
    if (forWrite)
        return {320, 100, 60};
    return {460};
}

QString TypeName(int ordinal)
{
    // An ordinal outside the list gives an empty text instead of failing.
    return EditorTexts::JsonTypes.value(ordinal);
}

} // namespace

TEditorFormJson::TEditorFormJson(QWidget *parent, bool forWrite)
    : TEditorFormDocumentValues({EditorTexts::LabelJsonObject, QStringLiteral("eJsonObject"), "JsonObject",
                                 &TJsonObjectAction::staticMetaObject, EditorTexts::DefineJsonObject},
                                Columns(forWrite), Widths(forWrite), parent)
{
    // The member is set only after the base constructor has run, so the columns and widths above
    // are chosen from the argument.
    ForWrite = forWrite;
}

QTreeWidgetItem *TEditorFormJson::RowFromValue(QObject *value) const
{
    const auto *item = static_cast<TJSONPath *>(value);
    auto *row = new QTreeWidgetItem;
    row->setText(PathColumn, item->Path);
    if (ForWrite) {
        row->setText(SecondColumn, item->Value);
        row->setText(TypeColumn, TypeName(item->ValueType));
    } else {
        // Reading shows one column, yet the item still stores this text, and ValueFromRow gets it
        // back from there.
        row->setText(SecondColumn, item->VariableName);
    }
    return row;
}

void TEditorFormJson::ValueFromRow(const QTreeWidgetItem *row, QObject *value) const
{
    auto *item = static_cast<TJSONPath *>(value);
    item->Path = row->text(PathColumn);
    if (ForWrite) {
        item->Value = row->text(SecondColumn);
        // Turns the type name back into its ordinal: "Bool" is at position 2 and gives 2. An
        // unknown or blank name gives -1, which qMax raises to 0, the string type.
        item->ValueType = TJSONPath::TJSONValueType(qMax(0, EditorTexts::JsonTypes.indexOf(row->text(TypeColumn))));
    } else {
        item->VariableName = row->text(SecondColumn);
    }
}

bool TEditorFormJson::DefineRow(QTreeWidgetItem *row, QObject *object)
{
    TDefineJsonValueForm form(this);
    form.SetForWrite(ForWrite);
    form.Action = static_cast<TJsonObjectAction *>(object);
    form.SelectArray = false;
    form.RequiredPath = GetBasePath();
    // A row already in the tree is being edited and fills the dialog; a new one belongs to no tree
    // yet, so the dialog keeps its initial contents.
    if (row->treeWidget()) {
        form.ePath->setText(row->text(PathColumn));
        if (ForWrite) {
            form.eValue->setText(row->text(SecondColumn));
            form.eValueType->setCurrentText(row->text(TypeColumn));
        } else {
            form.eVarName->setText(row->text(SecondColumn));
        }
    }
    // The row is written only after acceptance, so cancelling leaves it untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    row->setText(PathColumn, form.ePath->text());
    if (ForWrite) {
        row->setText(SecondColumn, form.eValue->text());
        row->setText(TypeColumn, form.eValueType->currentText());
    } else {
        row->setText(SecondColumn, form.eVarName->text());
    }
    return true;
}

QList<QTreeWidgetItem *> TEditorFormJson::MultiAddRows(QObject *object)
{
    TSelectJsonPathForm form(this);
    form.Action = static_cast<TJsonObjectAction *>(object);
    form.SelectArray = false;
    form.CanSelectArray = false;
    form.RequiredPath = GetBasePath();
    form.SetMultiSelect(true);
    QList<QTreeWidgetItem *> rows;
    if (form.Execute() != QDialog::Accepted)
        return rows;
    for (const QTreeWidgetItem *node : form.SelectedNodes()) {
        // Only the path is known from the selection; the value or variable name starts blank.
        QStringList texts{form.Path(node), QString()};
        if (ForWrite)
            texts.append(TypeName(TJSONPath::vtString));
        // The new items are in no tree yet and pass to the caller; cancelling returns an empty
        // list.
        rows.append(new QTreeWidgetItem(texts));
    }
    return rows;
}

TEditorFormJsonRead::TEditorFormJsonRead(QWidget *parent)
    : TEditorFormJson(parent, false)
{
}

TEditorFormJsonIterator::TEditorFormJsonIterator(QWidget *parent)
    : TEditorFormJson(parent, false)
{
    AddIteratorPath();
}

QString TEditorFormJsonIterator::GetBasePath() const
{
    // Reads the box, not the action, so a path just changed limits the dialogs before it is saved.
    return ePath->text();
}

void TEditorFormJsonIterator::PathClick()
{
    auto *object = static_cast<TJsonObjectAction *>(SelectedObject());
    if (!object)
        return;
    TSelectJsonPathForm form(this);
    form.Action = object;
    form.SelectArray = true;
    // Acceptance without a current node keeps the old path.
    if (form.Execute() == QDialog::Accepted && form.vst->currentItem())
        ePath->setText(form.Path(form.vst->currentItem()));
}

TEditorFormJsonWrite::TEditorFormJsonWrite(QWidget *parent)
    : TEditorFormJson(parent, true)
{
}
