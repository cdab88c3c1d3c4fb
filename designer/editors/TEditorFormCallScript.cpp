/*
 * Edits a call of another script file, holding two alternative sets of controls on one page: plain
 * text and a result field list for a search, a field = value list for a save. LoadFromAction fills
 * the set that fits the stored call type, eCallTypeChange shows the set that fits the chosen one,
 * and SaveToAction reads back that set only. Field names in the save list are kept unique through
 * keepFieldsUnique, which relies on the accepted name stored with each cell. The result fields
 * seen at load are held aside, because a save call has no control that shows them.
 */
#include "designer/editors/TEditorFormCallScript.h"

#include "actions/TCallScriptAction.h"
#include "core/gui/FileDialogs.h"
#include "designer/AppendingStringGrid.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A field name as last accepted, kept with its cell.
constexpr int AcceptedNameRole = Qt::UserRole + 1;

} // namespace

TEditorFormCallScript::TEditorFormCallScript(QWidget *parent)
    : TActionEditFrame(parent)
{
    using namespace EditorTexts::Flow;
    QWidget *page = AddPage(QStringLiteral("tbDetails"), EditorTexts::TabDetails);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(SectionCallScript), page));
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);
    auto label = [page](const QString &name, const QString &text) {
        auto *caption = new QLabel(text, page);
        caption->setObjectName(name);
        return caption;
    };

    eSource = new QLineEdit(page);
    eSource->setObjectName(QStringLiteral("eSource"));
    GetEditorsPopup().Attach(eSource);
    auto *browse = new QPushButton(EditorTexts::Browse, page);
    browse->setObjectName(QStringLiteral("btnBrowseFile"));
    grid->addWidget(label(QStringLiteral("lblSource"), LabelSource), 0, 0);
    grid->addWidget(eSource, 0, 1);
    grid->addWidget(browse, 0, 2);

    eCallType = new QComboBox(page);
    eCallType->setObjectName(QStringLiteral("eCallType"));
    // The position of an entry is used directly as the call type on load and on save, so the order
    // of these texts must follow the enum's values.
    eCallType->addItems(CallTypes);
    grid->addWidget(label(QStringLiteral("lblCallType"), LabelCallType), 1, 0);
    grid->addWidget(eCallType, 1, 1, 1, 2);

    cbWait = new QCheckBox(CaptionWait, page);
    cbWait->setObjectName(QStringLiteral("cbWait"));
    grid->addWidget(cbWait, 2, 1, 1, 2);

    lblParamsSearch = label(QStringLiteral("lblParamsSearch"), LabelParameters);
    eParamsSearch = new QPlainTextEdit(page);
    eParamsSearch->setObjectName(QStringLiteral("eParamsSearch"));
    GetEditorsPopup().Attach(eParamsSearch);
    grid->addWidget(lblParamsSearch, 3, 0, Qt::AlignTop);
    grid->addWidget(eParamsSearch, 3, 1, 1, 2);

    lblParamsSave = label(QStringLiteral("lblParamsSave"), LabelParameters);
    eParamsSave = new TqzValueListEditor(page);
    eParamsSave->setObjectName(QStringLiteral("eParamsSave"));
    eParamsSave->SetTitles(ColumnField, ColumnValue);
    // Sends the list's key presses through eventFilter, which adds and removes rows.
    eParamsSave->installEventFilter(this);
    connect(eParamsSave, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *list) { GetEditorsPopup().Attach(list->EditList()); });
    grid->addWidget(lblParamsSave, 4, 0, Qt::AlignTop);
    grid->addWidget(eParamsSave, 4, 1, 1, 2);

    lblResultFields = label(QStringLiteral("lblResultFields"), LabelResultFields);
    eResultFields = new AppendingStringGrid({ColumnFieldName}, page);
    eResultFields->setObjectName(QStringLiteral("eResultFields"));
    eResultFields->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(lblResultFields, 5, 0, Qt::AlignTop);
    grid->addWidget(eResultFields, 5, 1, 1, 2);

    connect(eParamsSave, &QTableWidget::itemChanged, this, &TEditorFormCallScript::keepFieldsUnique);
    connect(eCallType, &QComboBox::currentIndexChanged, this, &TEditorFormCallScript::eCallTypeChange);
    connect(browse, &QPushButton::clicked, this, &TEditorFormCallScript::btnBrowseFileClick);
}

void TEditorFormCallScript::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    auto *call = static_cast<TCallScriptAction *>(Action);
    eSource->setText(call->FileName);
    // When this changes the index it already runs eCallTypeChange, which only touches visibility,
    // so the controls need not be filled yet.
    eCallType->setCurrentIndex(call->CallType);
    cbWait->setChecked(call->WaitToExecute);
    // Kept whatever the call type is, since SaveToAction writes it back for a save call.
    m_loadedResultFields = call->ResultFields;
    if (call->CallType == TCallScriptAction::cstSave) {
        eParamsSave->SetStrings(call->Parameters);
        // Setting flags or data emits itemChanged, and keepFieldsUnique would then run for each
        // row while the accepted names are still being set.
        const QSignalBlocker quiet(eParamsSave);
        for (int row = 0; row < eParamsSave->rowCount(); ++row) {
            QTableWidgetItem *field = eParamsSave->item(row, 0);
            // Makes the name cells editable, so that existing fields can be renamed as well as new
            // ones.
            field->setFlags(field->flags() | Qt::ItemIsEditable);
            field->setData(AcceptedNameRole, field->text());
        }
    } else {
        // One parameter per line, the reverse of the split in SaveToAction: "a" and "b" show as
        // two lines.
        eParamsSearch->setPlainText(call->Parameters.join(u'\n'));
        QList<QStringList> rows;
        for (const QString &field : std::as_const(call->ResultFields))
            rows.append({field});
        eResultFields->SetRows(rows);
    }
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // visibility would then not be set.
    eCallTypeChange();
}

QStringList TEditorFormCallScript::resultFieldRows() const
{
    QStringList fields;
    for (int row = 0; row < eResultFields->rowCount(); ++row) {
        const QTableWidgetItem *cell = eResultFields->item(row, 0);
        // A row without an item still gives an entry, an empty string, so the list has as many
        // entries as the grid has rows.
        fields.append(cell ? cell->text() : QString());
    }
    return fields;
}

void TEditorFormCallScript::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    auto *call = static_cast<TCallScriptAction *>(Action);
    call->FileName = eSource->text();
    // Must be set before the branch below, which tests the new type and not the one that was
    // loaded. With no choice in the box the index is -1, and the search branch runs.
    call->CallType = static_cast<TCallScriptAction::TCallScriptType>(eCallType->currentIndex());
    call->WaitToExecute = cbWait->isChecked();
    if (call->CallType == TCallScriptAction::cstSave) {
        call->Parameters = eParamsSave->Strings();
        // A save call has no result: the fields stay as they were, ready
        // for a change back to a search call.
        call->ResultFields = m_loadedResultFields;
    } else {
        const QString text = eParamsSearch->toPlainText();
        // Splitting an empty string gives a list with one empty entry, so no text is turned into
        // an empty list explicitly.
        call->Parameters = text.isEmpty() ? QStringList() : text.split(u'\n');
        call->ResultFields = resultFieldRows();
    }
}

void TEditorFormCallScript::eCallTypeChange()
{
    const bool search = eCallType->currentIndex() == TCallScriptAction::cstSearch;
    const bool save = eCallType->currentIndex() == TCallScriptAction::cstSave;
    // The casts give the list a single element type, as the controls are of different classes.
    // Hiding a control keeps its content, so text typed for one call type is back when the user
    // switches away and returns before saving.
    for (QWidget *control : {static_cast<QWidget *>(lblParamsSearch), static_cast<QWidget *>(eParamsSearch),
                             static_cast<QWidget *>(lblResultFields), static_cast<QWidget *>(eResultFields)})
        control->setVisible(search);
    lblParamsSave->setVisible(save);
    eParamsSave->setVisible(save);
}

void TEditorFormCallScript::btnBrowseFileClick()
{
    // Starts in the folder of the current file, or passes an empty folder when no source is set
    // yet.
    const QString folder = eSource->text().isEmpty() ? QString() : QFileInfo(eSource->text()).path();
    const QString file = CurrentFileDialogs().OpenFileName(this, QString(), folder,
                                                           EditorTexts::Flow::ScriptFilesFilter.section(u'|', 0, 0));
    // An empty name means nothing was picked, and the source typed before stays.
    if (!file.isEmpty())
        eSource->setText(file);
}

// A field name that another row has goes back to what it was.
void TEditorFormCallScript::keepFieldsUnique(QTableWidgetItem *item)
{
    // Only field names have to differ; values may repeat.
    if (item->column() != 0)
        return;
    // The setText and setData calls below emit itemChanged themselves and would call this method
    // again.
    const QSignalBlocker quiet(eParamsSave);
    for (int row = 0; row < eParamsSave->rowCount(); ++row) {
        const QTableWidgetItem *other = eParamsSave->item(row, 0);
        // Blank names are exempt, so several new rows can wait for a name at once. With "Id" and
        // "Name" present, renaming "Name" to "ID" matches the first row regardless of case and the
        // cell returns to "Name". A new row has no accepted name yet, so a duplicate typed there
        // becomes blank.
        if (row != item->row() && other && !item->text().isEmpty()
            && other->text().compare(item->text(), Qt::CaseInsensitive) == 0) {
            item->setText(item->data(AcceptedNameRole).toString());
            return;
        }
    }
    item->setData(AcceptedNameRole, item->text());
}

// The value list of a save call takes new fields: Insert adds a row whose
// field is typed in place, Ctrl+Delete removes the current row.
bool TEditorFormCallScript::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != eParamsSave || event->type() != QEvent::KeyPress)
        return TActionEditFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Insert) {
        const int row = eParamsSave->rowCount();
        {
            // The new row is put together silently. The cells must exist before editItem below,
            // which opens the name cell for typing.
            const QSignalBlocker quiet(eParamsSave);
            eParamsSave->insertRow(row);
            eParamsSave->setItem(row, 0, new QTableWidgetItem);
            eParamsSave->setItem(row, 1, new QTableWidgetItem);
        }
        eParamsSave->setCurrentCell(row, 0);
        eParamsSave->editItem(eParamsSave->item(row, 0));
        return true;
    }
    // Without a current row the key is passed on to the base instead of being consumed.
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier && eParamsSave->currentRow() >= 0) {
        eParamsSave->removeRow(eParamsSave->currentRow());
        return true;
    }
    return TActionEditFrame::eventFilter(watched, event);
}
