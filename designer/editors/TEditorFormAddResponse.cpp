/*
 * Edits a row number, a list of field = value pairs and a custom response. The base frame handles
 * the plain boxes by property name, while LoadFromAction and SaveToAction move the pairs between
 * the grid and the action's VarsToFields list. The cbCustomFields box decides where the names come
 * from and whether they can be edited, so the rows are filled first and applyKeyOptions then sets
 * their flags. Each key cell also carries its last accepted name, which keyEdited needs to undo a
 * duplicate.
 */
#include "designer/editors/TEditorFormAddResponse.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const char *const VarsToFieldsProperty = "VarsToFields";
// The name a key cell held before the user changed it.
constexpr int OldKeyRole = Qt::UserRole + 1;

} // namespace

TEditorFormAddResponse::TEditorFormAddResponse(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Db::SectionFields, QStringLiteral("tbFields"), EditorTexts::Db::TabFields);
    eRowId = AddTextBox(QStringLiteral("eRowId"), EditorTexts::Db::LabelRowNumber, QStringLiteral("RowId"));
    cbCustomFields =
        AddCheck(QStringLiteral("cbCustomFields"), EditorTexts::Db::CaptionCustomFields, QStringLiteral("CustomFields"));
    eParameters = new TqzValueListEditor(Page());
    eParameters->setObjectName(QStringLiteral("eParameters"));
    eParameters->SetTitles(EditorTexts::Db::ColumnField, EditorTexts::Db::ColumnValue);
    // Qualified because this class's own AddRow, which takes no arguments, hides the one of the
    // base.
    TDetailsEditFrame::AddRow(QString(), eParameters);
    connect(eParameters, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { GetEditorsPopup().Attach(sender->EditList()); });
    // Only column 0 holds names. Values may repeat, so their edits are not checked.
    connect(eParameters, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            keyEdited(item->row());
    });
    eParameters->installEventFilter(this);
    EndPage();

    AddSection(EditorTexts::Db::SectionResponse, QStringLiteral("tbCustomResponse"),
               EditorTexts::Db::TabCustomResponse);
    cbCustomResponse = AddCheck(QStringLiteral("cbCustomResponse"), EditorTexts::Db::CaptionCustomResponse,
                                QStringLiteral("CustomResponse"));
    eResponse = AddTextBox(QStringLiteral("eResponse"), QString(), QStringLiteral("Response"));
    EndPage();

    connect(cbCustomFields, &QCheckBox::clicked, this, &TEditorFormAddResponse::cbCustomFieldsClick);
    connect(cbCustomResponse, &QCheckBox::clicked, this, &TEditorFormAddResponse::cbCustomFieldsClick);
}

void TEditorFormAddResponse::LoadFromAction()
{
    // The base has to run first: it sets cbCustomFields, which the branch below reads.
    TDetailsEditFrame::LoadFromAction();
    const QStringList stored = Action->property(VarsToFieldsProperty).toStringList();
    if (cbCustomFields->isChecked()) {
        eParameters->SetStrings(stored);
    } else {
        QStringList rows;
        const QStringList names = Script() ? Script()->GetRequestFields() : QStringList();
        // One row per request field, in the request's order; the first stored line with that name,
        // in either case, gives the value. With fields Id and City and the stored line "city=a=b"
        // the rows are "Id=" and "City=a=b", since the section from 1 on keeps later equals signs.
        for (const QString &name : names) {
            QString value;
            for (const QString &line : stored) {
                if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
                    value = line.section(u'=', 1);
                    break;
                }
            }
            rows.append(name + u'=' + value);
        }
        eParameters->SetStrings(rows);
    }
    applyKeyOptions();
}

void TEditorFormAddResponse::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    Action->setProperty(VarsToFieldsProperty, eParameters->Strings());
}

void TEditorFormAddResponse::cbCustomFieldsClick()
{
    applyKeyOptions();
}

void TEditorFormAddResponse::applyKeyOptions()
{
    const bool editable = cbCustomFields->isChecked();
    // Changing flags or data makes the table emit itemChanged, which would lead back into
    // keyEdited.
    const QSignalBlocker quiet(eParameters);
    for (int row = 0; row < eParameters->rowCount(); ++row) {
        QTableWidgetItem *key = eParameters->item(row, 0);
        if (!key)
            continue;
        key->setFlags(editable ? key->flags() | Qt::ItemIsEditable : key->flags() & ~Qt::ItemIsEditable);
        key->setData(OldKeyRole, key->text());
    }
}

int TEditorFormAddResponse::AddRow()
{
    if (!cbCustomFields->isChecked())
        return -1;
    const QSignalBlocker quiet(eParameters);
    const int row = eParameters->rowCount();
    eParameters->insertRow(row);
    auto *key = new QTableWidgetItem;
    // The old name starts empty, so a duplicate typed into a new row leaves it blank again.
    key->setData(OldKeyRole, QString());
    eParameters->setItem(row, 0, key);
    eParameters->setItem(row, 1, new QTableWidgetItem);
    eParameters->setCurrentCell(row, 0);
    return row;
}

void TEditorFormAddResponse::DeleteRow()
{
    if (cbCustomFields->isChecked() && eParameters->currentRow() >= 0)
        eParameters->removeRow(eParameters->currentRow());
}

// Names stay unique: a name another row has goes back to what it was.
void TEditorFormAddResponse::keyEdited(int row)
{
    QTableWidgetItem *key = eParameters->item(row, 0);
    const QSignalBlocker quiet(eParameters);
    // With rows "Id" and "Name", renaming the second to "id" matches the first regardless of case,
    // and the cell returns to "Name". Without the blocker above, setText would call this method
    // again.
    for (int other = 0; other < eParameters->rowCount(); ++other) {
        const QTableWidgetItem *otherKey = eParameters->item(other, 0);
        if (other != row && otherKey && otherKey->text().compare(key->text(), Qt::CaseInsensitive) == 0) {
            key->setText(key->data(OldKeyRole).toString());
            return;
        }
    }
    key->setData(OldKeyRole, key->text());
}

bool TEditorFormAddResponse::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eParameters && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Insert is consumed even when AddRow refuses because names are fixed.
        if (key->key() == Qt::Key_Insert) {
            AddRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) {
            DeleteRow();
            return true;
        }
        // Down on the last row appends one. In an empty list currentRow is -1 and equals 0 - 1, so
        // the first row can be made this way too. When AddRow returns -1 the key goes on to the
        // base.
        if (key->key() == Qt::Key_Down && eParameters->currentRow() == eParameters->rowCount() - 1
            && AddRow() >= 0)
            return true;
    }
    return TDetailsEditFrame::eventFilter(watched, event);
}
