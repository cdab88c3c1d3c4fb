/*
 * Offers the registered action kinds in a two-level tree, groups above kinds, which is rebuilt
 * from the registry whenever the filter text changes. A kind's node carries a pointer to its
 * registry entry and a group's node carries none; selection, help text and OK all rely on that
 * difference. Keys typed in the filter box pass through filterKey first, so the tree can be walked
 * while the box keeps the focus. The caller reads SelectedAction after the dialog is accepted.
 */
#include "designer/TNewActionForm.h"

#include "core/script/ActionRegistry.h"
#include "designer/ActionImageList.h"
#include "designer/ActionKind.h"
#include "designer/DesignerTexts.h"
#include "designer/TDataModuleDesigner.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

// Lets a QVariant hold the entry pointer, so that a tree node can store it as item data.
Q_DECLARE_METATYPE(const TRegisteredJuxScriptAction *)

namespace {

constexpr int EntryRole = Qt::UserRole + 1;
constexpr int RowHeight = 20;
constexpr int MaxNodeText = 255;

// A node without stored data, such as a group, yields a default value, which for a pointer is
// null. A null item is accepted too, so callers need no check of their own.
const TRegisteredJuxScriptAction *entryOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, EntryRole).value<const TRegisteredJuxScriptAction *>() : nullptr;
}

} // namespace

TNewActionForm::TNewActionForm(QWidget *parent)
    : QDialog(parent)
    , eFilter(new QLineEdit)
    , tvActions(new QTreeWidget)
    , lblDescription(new QLabel)
{
    setObjectName(QStringLiteral("NewActionForm"));
    setWindowTitle(DesignerTexts::NewActionCaption);
    eFilter->setObjectName(QStringLiteral("eFilter"));
    eFilter->installEventFilter(this);
    connect(eFilter, &QLineEdit::textChanged, this, [this] { FillActionTree(); });
    tvActions->setObjectName(QStringLiteral("tvActions"));
    tvActions->setHeaderHidden(true);
    tvActions->setRootIsDecorated(true);
    tvActions->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvActions->setIconSize(QSize(ActionImageList::ImageSize, ActionImageList::ImageSize));
    tvActions->setUniformRowHeights(true);
    connect(tvActions, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    // A double click on a group ends in accept as well, which ignores it because a group has no
    // entry.
    connect(tvActions, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setMinimumHeight(48);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewActionForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TNewActionForm::reject);

    auto *layout = new QVBoxLayout(this);
    auto *filterLabel = new QLabel(DesignerTexts::NewActionFilter);
    filterLabel->setBuddy(eFilter);
    layout->addWidget(filterLabel);
    layout->addWidget(eFilter);
    layout->addWidget(tvActions, 1);
    layout->addWidget(new QLabel(DesignerTexts::NewActionDescription));
    layout->addWidget(lblDescription);
    layout->addWidget(buttons);
    resize(360, 480);
}

void TNewActionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Later shows keep the tree, the filter and the selection as they were.
    m_shown = true;
    FillActionTree();
    // Set after the first fill, so the dialog opens with its groups folded, while a rebuild caused
    // by typing unfolds them and makes the matches visible.
    Expand = true;
    eFilter->setFocus();
}

void TNewActionForm::FillActionTree()
{
    // This frees the old nodes and drops the selection, so no node pointer may be kept across a
    // refill.
    tvActions->clear();
    const ActionImageList &images = GetImagesActions();
    const QString filter = eFilter->text();
    QList<QTreeWidgetItem *> groups;
    for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
        // The match is made on the full description, ignoring case, while the node shows at most
        // its first 255 characters. An empty filter lets every kind through.
        if (!line.Description.contains(filter, Qt::CaseInsensitive))
            continue;
        // AddActionKind: the kind under its group, in registration order.
        const QMetaObject *actionClass = line.Entry->ActionClass;
        // The group is asked for only after the filter let the kind pass, so a group without
        // matches never appears.
        auto *node = new QTreeWidgetItem(groupNode(ActionKind::Group(actionClass), groups));
        node->setText(0, line.Description.left(MaxNodeText));
        node->setData(0, EntryRole, QVariant::fromValue(line.Entry));
        node->setIcon(0, images.Icon(ActionKind::ImageIndex(actionClass)));
        node->setSizeHint(0, QSize(-1, RowHeight));
    }
    // Groups in the order of their texts' character codes.
    std::stable_sort(groups.begin(), groups.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->text(0) < b->text(0);
    });
    // The groups belong to no tree until this call hands them over. They are sorted before that,
    // with their children already attached.
    tvActions->addTopLevelItems(groups);
    if (Expand)
        tvActions->expandAll();
}

// Finds the group's node among those made in this fill, or makes and appends one. The caller's
// list is the sole record of the groups until they enter the tree.
QTreeWidgetItem *TNewActionForm::groupNode(const QString &group, QList<QTreeWidgetItem *> &groups)
{
    for (QTreeWidgetItem *node : std::as_const(groups)) {
        if (node->text(0) == group)
            return node;
    }
    auto *node = new QTreeWidgetItem;
    node->setText(0, group.left(MaxNodeText));
    node->setIcon(0, GetImagesActions().Icon(ActionImageList::GroupImage));
    node->setSizeHint(0, QSize(-1, RowHeight));
    groups.append(node);
    return node;
}

const TRegisteredJuxScriptAction *TNewActionForm::SelectedAction() const
{
    const QList<QTreeWidgetItem *> selected = tvActions->selectedItems();
    return selected.isEmpty() ? nullptr : entryOf(selected.first());
}

void TNewActionForm::selectionChanged()
{
    const TRegisteredJuxScriptAction *entry = SelectedAction();
    lblDescription->setText(entry ? ActionKind::Help(entry->ActionClass) : QString());
}

void TNewActionForm::accept()
{
    // Without a selected kind the dialog simply stays open, so an accepted result guarantees the
    // caller a non-null SelectedAction.
    if (SelectedAction())
        QDialog::accept();
}

bool TNewActionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eFilter && event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent *>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// Answers true when the key is used up here, false when the filter box should still get it.
bool TNewActionForm::filterKey(int key)
{
    QTreeWidgetItem *current = tvActions->selectedItems().value(0);
    if (!current) {
        // Any key selects the first node, and goes on to the box.
        selectNode(tvActions->topLevelItem(0));
        return false;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Tree order over all nodes, folded ones included.
    QList<QTreeWidgetItem *> order;
    for (QTreeWidgetItemIterator it(tvActions); *it; ++it)
        order.append(*it);
    // With a group at 0, its kinds at 1 and 2 and the next group at 3, Down from 2 selects 3 and
    // Up from 2 selects 1. Past either end the position is out of range, the selection stays and
    // the key is still consumed.
    const qsizetype at = order.indexOf(current) + (key == Qt::Key_Down ? 1 : -1);
    if (at >= 0 && at < order.size())
        selectNode(order.at(at));
    return true;
}

void TNewActionForm::selectNode(QTreeWidgetItem *item)
{
    // Happens when the filter matches nothing and the tree has no first node.
    if (!item)
        return;
    // The walk in filterKey also reaches nodes inside folded groups, so the parents are unfolded
    // to make the new selection visible.
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tvActions->setCurrentItem(item);
    tvActions->scrollToItem(item);
}
