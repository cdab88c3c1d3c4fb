/*
 * Edits a list of cell entries and the link to the spreadsheet object action they belong to. The
 * constructor builds both pages, InitControls fills the combo box with candidate actions,
 * LoadFromAction copies the link and the entries into the widgets, and SaveToAction writes them
 * back. Between load and save the tree rows are the working copy that the button handlers change.
 * InitControls has to run before LoadFromAction, because loading selects among the names already
 * in the box.
 */
#include "designer/editors/TEditorFormExcelValues.h"

#include "actions/TExcelObjectAction.h"
#include "actions/TExcelValue.h"
#include "actions/TExcelValues.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TDefineExcelValueForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace EditorTexts::Transfer;

namespace {

const char *const ExcelObjectProperty = "ExcelObject";

// Goes through the Qt property rather than a cast, so it serves any action class that has a Values
// list. The result is null when the action has no such property; load and save both test for that.
TExcelValues *valuesOf(const QObject *action)
{
    return action->property("Values").value<TExcelValues *>();
}

// The item starts without a parent; addTopLevelItem then gives the tree ownership of it.
QTreeWidgetItem *rowOf(const QStringList &texts)
{
    return new QTreeWidgetItem(texts);
}

// The column order sheet, col, row, value is repeated in defineRow, LoadFromAction and
// SaveToAction, so a change here has to be made there too.
QStringList textsOf(const QTreeWidgetItem *row)
{
    return {row->text(0), row->text(1), row->text(2), row->text(3)};
}

} // namespace

TEditorFormExcelValues::TEditorFormExcelValues(bool read, QWidget *parent)
    : TActionEditFrame(parent)
    , m_read(read)
{
    QWidget *source = AddPage(QStringLiteral("tbSource"), EditorTexts::TabSource);
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionSource), source));
    auto *fields = new QFormLayout;
    eExcelObject = new QComboBox(source);
    eExcelObject->setObjectName(QStringLiteral("eExcelObject"));
    fields->addRow(LabelExcelObject, eExcelObject);
    sourceLayout->addLayout(fields);
    sourceLayout->addStretch();

    QWidget *page = AddPage(QStringLiteral("tbValues"), EditorTexts::TabValues);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionValues), page));
    eValues = new QTreeWidget(page);
    eValues->setObjectName(QStringLiteral("eValues"));
    eValues->setRootIsDecorated(false);
    eValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    eValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    eValues->setHeaderLabels(read ? ReadColumns : WriteColumns);
    layout->addWidget(eValues, 1);

    auto *buttons = new QHBoxLayout;
    // Each call appends to the same row layout, so the order of the calls below is the order on
    // screen.
    const auto button = [&](const QString &name, const QString &caption) {
        auto *pushButton = new QPushButton(caption, page);
        pushButton->setObjectName(name);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    btnAdd = button(QStringLiteral("btnAdd"), CaptionAdd);
    btnDelete = button(QStringLiteral("btnDelete"), CaptionDelete);
    btnEdit = button(QStringLiteral("btnEdit"), CaptionEdit);
    btnDUplicate = button(QStringLiteral("btnDUplicate"), CaptionDuplicate);
    btnDown = button(QStringLiteral("btnDown"), QStringLiteral("\u2193"));
    btnUp = button(QStringLiteral("btnUp"), QStringLiteral("\u2191"));
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &TEditorFormExcelValues::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TEditorFormExcelValues::btnEditClick);
    // The signal's item and column are dropped, since btnEditClick takes no arguments and works on
    // the current row.
    connect(eValues, &QTreeWidget::itemDoubleClicked, this, &TEditorFormExcelValues::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TEditorFormExcelValues::btnDeleteClick);
    // WidgetShortcut limits the key to the time the list itself has focus, so Delete pressed in
    // another control does not remove a row.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, eValues, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TEditorFormExcelValues::btnDeleteClick);
    connect(btnDUplicate, &QPushButton::clicked, this, &TEditorFormExcelValues::btnDUplicateClick);
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveListItemDown(eValues); });
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveListItemUp(eValues); });
}

void TEditorFormExcelValues::InitControls()
{
    TActionEditFrame::InitControls();
    eExcelObject->clear();
    // Only named direct children of the script are offered, because SaveToAction finds the chosen
    // action again by its name.
    if (TJuxtornScript *script = Action->GetProject())
        for (QObject *child : script->children())
            if (qobject_cast<TExcelObjectAction *>(child) && !child->objectName().isEmpty())
                eExcelObject->addItem(child->objectName());
}

void TEditorFormExcelValues::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    const auto *linked = Action->property(ExcelObjectProperty).value<TExcelObjectAction *>();
    const int index = linked ? eExcelObject->findText(linked->objectName()) : -1;
    // A missing link, or one whose name is not in the box, falls back to the first entry, or to -1
    // when the box is empty. With A and B listed, a link to B gives 1 and no link gives 0; a later
    // save then stores A.
    eExcelObject->setCurrentIndex(index >= 0 ? index : (eExcelObject->count() > 0 ? 0 : -1));
    eValues->clear();
    if (const TExcelValues *values = valuesOf(Action))
        for (int i = 0; i < values->count(); ++i) {
            const TExcelValue *item = values->GetItem(i);
            eValues->addTopLevelItem(rowOf({item->Sheet, item->Col, item->Row, item->Value}));
        }
}

void TEditorFormExcelValues::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    TExcelObjectAction *linked = nullptr;
    // Searches direct children only, the same set that InitControls listed. Without a script or a
    // chosen name the pointer stays null, and the line below clears the link.
    if (TJuxtornScript *script = Action->GetProject(); script && !eExcelObject->currentText().isEmpty())
        linked = script->findChild<TExcelObjectAction *>(eExcelObject->currentText(), Qt::FindDirectChildrenOnly);
    Action->setProperty(ExcelObjectProperty, QVariant::fromValue(linked));
    TExcelValues *values = valuesOf(Action);
    if (!values)
        return;
    // The entries are rebuilt from the rows from top to bottom, so moved, deleted and duplicated
    // rows need no tracking of their own.
    values->clear();
    for (int i = 0; i < eValues->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = eValues->topLevelItem(i);
        TExcelValue *item = values->Add();
        item->Sheet = row->text(0);
        item->Col = row->text(1);
        item->Row = row->text(2);
        item->Value = row->text(3);
    }
}

QStringList TEditorFormExcelValues::defineRow(const QTreeWidgetItem *row)
{
    TDefineExcelValueForm form(this);
    if (m_read)
        form.SetReadMode();
    form.Action = Action;
    if (row) {
        form.eSheet->setText(row->text(0));
        form.eCol->setText(row->text(1));
        form.eRow->setText(row->text(2));
        form.eValue->setText(row->text(3));
    }
    // An empty list means cancelled. Accepting four blank boxes still returns four empty strings,
    // so callers can tell the two apart with isEmpty.
    if (form.exec() != QDialog::Accepted)
        return {};
    return {form.eSheet->text(), form.eCol->text(), form.eRow->text(), form.eValue->text()};
}

void TEditorFormExcelValues::btnAddClick()
{
    const QStringList texts = defineRow(nullptr);
    if (!texts.isEmpty())
        eValues->addTopLevelItem(rowOf(texts));
}

void TEditorFormExcelValues::btnEditClick()
{
    QTreeWidgetItem *row = eValues->currentItem();
    if (!row)
        return;
    const QStringList texts = defineRow(row);
    // After a cancel there are no texts, so the loop does not run and the row keeps its contents.
    for (int column = 0; column < texts.size(); ++column)
        row->setText(column, texts.at(column));
}

void TEditorFormExcelValues::btnDeleteClick()
{
    QTreeWidgetItem *row = eValues->currentItem();
    if (!row || !YesNoMsg(DeleteValue))
        return;
    const int index = eValues->indexOfTopLevelItem(row);
    // takeTopLevelItem only detaches the row and leaves ownership with the caller, hence the
    // delete.
    delete eValues->takeTopLevelItem(index);
    const int count = eValues->topLevelItemCount();
    if (count == 0) {
        eValues->setCurrentItem(nullptr);
        return;
    }
    // Selects the row that moved into the freed place, or the new last row. Of three rows,
    // deleting index 1 selects the former index 2, now at 1; deleting index 2 leaves a count of 2
    // and also selects index 1.
    eValues->setCurrentItem(eValues->topLevelItem(index < count ? index : count - 1));
}

void TEditorFormExcelValues::btnDUplicateClick()
{
    // The copy goes to the end of the list, not next to its source, and the source stays the
    // current row.
    if (const QTreeWidgetItem *row = eValues->currentItem())
        eValues->addTopLevelItem(rowOf(textsOf(row)));
}
