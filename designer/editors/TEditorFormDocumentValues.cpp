/*
 * Edits a list of values tied to one object action of the script. InitControls fills the object
 * list by name, LoadFromAction selects the linked object and turns the action's values into rows,
 * and SaveToAction resolves the name again and rebuilds the collection from the rows. In between,
 * the buttons change only the rows, so the tree is the working copy until saving. Derived classes
 * supply the row layout and the dialogs, and the iterator controls exist only after
 * AddIteratorPath has run.
 */
#include "designer/editors/TEditorFormDocumentValues.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"
#include "platform/streaming/Collection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TEditorFormDocumentValues::TEditorFormDocumentValues(const Family &family, const QStringList &Columns,
                                                     const QList<int> &Widths, QWidget *parent)
    : TActionEditFrame(parent)
    , m_family(family)
{
    tbSource = AddPage(QStringLiteral("tbSource"), EditorTexts::TabSource);
    auto *sourceLayout = new QVBoxLayout(tbSource);
    sourceLayout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionSource), tbSource));
    auto *sourceFields = new QFormLayout;
    eObject = new QComboBox(tbSource);
    eObject->setObjectName(family.ObjectControl);
    sourceFields->addRow(family.ObjectLabel, eObject);
    sourceLayout->addLayout(sourceFields);
    sourceLayout->addStretch();

    QWidget *page = AddPage(QStringLiteral("tbValues"), EditorTexts::TabValues);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionValues), page));
    eValues = new QTreeWidget(page);
    eValues->setObjectName(QStringLiteral("eValues"));
    eValues->setRootIsDecorated(false);
    eValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In-place editing is off, so a double click opens the define dialog and a row changes only
    // through it.
    eValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    eValues->setHeaderLabels(Columns);
    // Widths go by column position and are set after the labels, which fix the number of columns.
    for (int i = 0; i < Widths.size(); ++i)
        eValues->header()->resizeSection(i, Widths.at(i));
    layout->addWidget(eValues, 1);

    auto *buttons = new QHBoxLayout;
    btnAdd = new QToolButton(page);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(EditorTexts::CaptionAdd);
    // The button itself adds one value; the arrow beside it opens the menu with the multiple add.
    btnAdd->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(btnAdd);
    QAction *multiAdd = menu->addAction(EditorTexts::CaptionMultiAdd);
    multiAdd->setObjectName(QStringLiteral("mnuMultiAdd"));
    btnAdd->setMenu(menu);
    const auto button = [&](const QString &name, const QString &caption) {
        auto *pushButton = new QPushButton(caption, page);
        pushButton->setObjectName(name);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    buttons->addWidget(btnAdd);
    btnEdit = button(QStringLiteral("btnEdit"), EditorTexts::CaptionEdit);
    btnDelete = button(QStringLiteral("btnDelete"), EditorTexts::CaptionDelete);
    btnDown = button(QStringLiteral("btnDown"), QStringLiteral("\u2193"));
    btnUp = button(QStringLiteral("btnUp"), QStringLiteral("\u2191"));
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(btnAdd, &QToolButton::clicked, this, &TEditorFormDocumentValues::AddClick);
    connect(multiAdd, &QAction::triggered, this, &TEditorFormDocumentValues::MultiAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TEditorFormDocumentValues::EditClick);
    connect(eValues, &QTreeWidget::itemDoubleClicked, this, &TEditorFormDocumentValues::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TEditorFormDocumentValues::DeleteClick);
    // The widget context limits the key to moments when the list itself has the focus, so Delete
    // pressed in another control does not remove a value.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, eValues, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TEditorFormDocumentValues::DeleteClick);
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveListItemDown(eValues); });
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveListItemUp(eValues); });
}

// Inserts a heading, the path line and the check box above the stretch. It relies on the layout
// made by the constructor, whose last item is that stretch; an item appended after it would break
// the position worked out here.
void TEditorFormDocumentValues::AddIteratorPath()
{
    auto *layout = static_cast<QVBoxLayout *>(tbSource->layout());
    // The constructor leaves three items, heading, form and stretch, so this is 2; the new parts
    // take places 2, 3 and 4 and the stretch moves to 5.
    const int at = layout->count() - 1; // before the stretch
    layout->insertWidget(at, new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionPath), tbSource));
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(EditorTexts::LabelPath, tbSource));
    ePath = new QLineEdit(tbSource);
    ePath->setObjectName(QStringLiteral("ePath"));
    line->addWidget(ePath);
    btnPath = new QPushButton(EditorTexts::Browse, tbSource);
    btnPath->setObjectName(QStringLiteral("btnPath"));
    line->addWidget(btnPath);
    layout->insertLayout(at + 1, line);
    cbSubIterator = new QCheckBox(EditorTexts::CaptionSubIterator, tbSource);
    cbSubIterator->setObjectName(QStringLiteral("cbSubIterator"));
    layout->insertWidget(at + 2, cbSubIterator);
    connect(btnPath, &QPushButton::clicked, this, [this] { PathClick(); });
}

// The default is an empty path, which puts no prefix on the values; an editor with a path of its
// own overrides it.
QString TEditorFormDocumentValues::GetBasePath() const
{
    return QString();
}

EditorBindings TEditorFormDocumentValues::Bindings() const
{
    EditorBindings rows = TActionEditFrame::Bindings();
    // The path controls stay null unless AddIteratorPath was called, and binding them then would
    // name controls that do not exist.
    if (ePath) {
        rows.append({QStringLiteral("ePath"), QStringLiteral("Path"), EditorBinding::Text});
        rows.append({QStringLiteral("cbSubIterator"), QStringLiteral("SubIterator"), EditorBinding::Check});
    }
    return rows;
}

// Offers the direct children of the script that belong to the family's class or a subclass.
// Unnamed ones are left out, because the name is the sole key by which saving finds the object
// again.
void TEditorFormDocumentValues::InitControls()
{
    TActionEditFrame::InitControls();
    eObject->clear();
    if (TJuxtornScript *script = Action->GetProject())
        for (QObject *child : script->children())
            if (child->metaObject()->inherits(m_family.ObjectClass) && !child->objectName().isEmpty())
                eObject->addItem(child->objectName());
}

QObject *TEditorFormDocumentValues::ValuesCollection() const
{
    return Action->property("Values").value<QObject *>();
}

void TEditorFormDocumentValues::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    const auto *linked = Action->property(m_family.ObjectProperty).value<QObject *>();
    // Needs the list that InitControls fills. A link that is missing or not listed falls back to
    // the first entry, and an empty list to no selection, so saving after such a load stores the
    // first object as the link.
    const int index = linked ? eObject->findText(linked->objectName()) : -1;
    eObject->setCurrentIndex(index >= 0 ? index : (eObject->count() > 0 ? 0 : -1));
    eValues->clear();
    if (auto *values = qobject_cast<TCollection *>(ValuesCollection()))
        for (TCollectionItem *item : values->items())
            eValues->addTopLevelItem(RowFromValue(item));
}

void TEditorFormDocumentValues::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    QObject *linked = nullptr;
    if (TJuxtornScript *script = Action->GetProject(); script && !eObject->currentText().isEmpty()) {
        // Searches direct children only, matching how the list was filled, so an equally named
        // object deeper in the tree is not picked up.
        linked = script->findChild<QObject *>(eObject->currentText(), Qt::FindDirectChildrenOnly);
        // The class check comes before the link is written and the values are cleared, so a wrong
        // object leaves both as they were.
        if (linked && !linked->metaObject()->inherits(m_family.ObjectClass))
            throw Exception(CoreTexts::InvalidClassTypecast);
    }
    // The property's own pointer type takes the object through Qt's
    // conversion between QObject pointers; none is that type's null value,
    // as a null QObject pointer does not convert.
    const QMetaProperty property =
        Action->metaObject()->property(Action->metaObject()->indexOfProperty(m_family.ObjectProperty));
    property.write(Action, linked ? QVariant::fromValue(linked) : QVariant(property.metaType()));
    auto *values = qobject_cast<TCollection *>(ValuesCollection());
    if (!values)
        return;
    // The collection is rebuilt rather than merged: the old items go, and one new item is added
    // per row, from top to bottom. This is how moved, edited and deleted rows reach the action.
    values->clear();
    for (int i = 0; i < eValues->topLevelItemCount(); ++i)
        ValueFromRow(eValues->topLevelItem(i), values->add());
}

// Looks the name up afresh on each call, so an object since removed from the script gives null.
// Unlike SaveToAction, it also answers null for an object of the wrong class instead of throwing.
QObject *TEditorFormDocumentValues::SelectedObject() const
{
    TJuxtornScript *script = Action->GetProject();
    if (!script || eObject->currentText().isEmpty())
        return nullptr;
    QObject *object = script->findChild<QObject *>(eObject->currentText(), Qt::FindDirectChildrenOnly);
    return object && object->metaObject()->inherits(m_family.ObjectClass) ? object : nullptr;
}

// Guards the add and edit commands: a null result means the user has already been told, so callers
// just return.
QObject *TEditorFormDocumentValues::ObjectOrInform() const
{
    QObject *object = SelectedObject();
    if (!object)
        InfoMsg(m_family.DefineObjectText);
    return object;
}

void TEditorFormDocumentValues::AddClick()
{
    QObject *object = ObjectOrInform();
    if (!object)
        return;
    auto *row = new QTreeWidgetItem;
    // The row stays outside the tree until the dialog is confirmed. A cancelled one is deleted
    // here, as no tree owns it yet; a confirmed one belongs to the tree once added.
    if (!DefineRow(row, object)) {
        delete row;
        return;
    }
    eValues->addTopLevelItem(row);
}

void TEditorFormDocumentValues::MultiAddClick()
{
    QObject *object = ObjectOrInform();
    if (!object)
        return;
    // The tree takes ownership of each row; an empty list, as after a cancelled dialog, adds
    // nothing.
    for (QTreeWidgetItem *row : MultiAddRows(object))
        eValues->addTopLevelItem(row);
}

void TEditorFormDocumentValues::EditClick()
{
    QTreeWidgetItem *row = eValues->currentItem();
    if (!row)
        return;
    QObject *object = ObjectOrInform();
    if (!object)
        return;
    // The answer is not needed, since the row is already in the tree and the dialog writes to it
    // directly.
    DefineRow(row, object);
}

void TEditorFormDocumentValues::DeleteClick()
{
    QTreeWidgetItem *row = eValues->currentItem();
    if (!row || !YesNoMsg(EditorTexts::DeleteValue))
        return;
    const int index = eValues->indexOfTopLevelItem(row);
    // Taking the item only detaches it and passes ownership here, so it must be deleted as well.
    delete eValues->takeTopLevelItem(index);
    const int count = eValues->topLevelItemCount();
    if (count == 0) {
        eValues->setCurrentItem(nullptr);
        return;
    }
    // Selects the row that moved into the gap, or the new last one. With three rows, deleting
    // index 0 selects index 0 again, while deleting index 2 leaves a count of 2 and selects index
    // 1.
    eValues->setCurrentItem(eValues->topLevelItem(index < count ? index : count - 1));
}
