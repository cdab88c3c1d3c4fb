/*
 * Shows the items of a menu as a tree and edits the menu through it. Open creates the window,
 * SetMenu fills the tree, and showing the window then selects the first item in the designer.
 * FItems links each tree node to its menu item, and clicks, captions, additions and deletions all
 * go through it, so it has to change together with the tree. The designer is held as a plain
 * pointer that is tested only for null, so it must outlive the window.
 */
#include "designer/formdesign/TMenuDesignerForm.h"

#include "core/gui/FormPlacement.h"
#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/formdesign/MenuComponent.h"

#include <QAction>
#include <QCloseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPointer<TMenuDesignerForm> &menuDesigner()
{
    static QPointer<TMenuDesignerForm> form;
    return form;
}

// A caption without its accelerator markers ("&&" stands for one "&").
QString stripHotkey(const QString &caption)
{
    // "&Save && Exit" becomes "Save & Exit": the first marker is dropped, and the pair adds one
    // "&" while ++i steps over the second.
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                text += caption.at(++i);
            continue;
        }
        text += caption.at(i);
    }
    return text;
}

QString withoutFirstAmpersand(QString caption)
{
    const qsizetype at = caption.indexOf(u'&');
    if (at >= 0)
        caption.remove(at, 1);
    return caption;
}

} // namespace

TMenuDesignerForm *TMenuDesignerForm::Open(IPropEditorDesigner *Designer)
{
    // The old window is deleted at once, so two never exist side by side; deleting null does
    // nothing when none is open.
    delete menuDesigner().data();
    menuDesigner() = new TMenuDesignerForm(Designer);
    return menuDesigner();
}

TMenuDesignerForm *TMenuDesignerForm::Instance()
{
    return menuDesigner();
}

TMenuDesignerForm::TMenuDesignerForm(IPropEditorDesigner *Designer)
    : FDesigner(Designer)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree);

    const auto makeAction = [this](const QString &text, const QKeySequence &key) {
        auto *action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window makes its shortcut work wherever the focus is in it.
        // Adding the actions to the tree below puts them in the tree's context menu, as its policy
        // asks for.
        addAction(action);
        return action;
    };
    actNewMenu = makeAction(FormDesignTexts::NewMenu, QKeySequence(Qt::Key_Insert));
    actNewSubmenu = makeAction(FormDesignTexts::NewSubmenu, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    actDelete = makeAction(FormDesignTexts::Delete, QKeySequence(Qt::Key_Delete));
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    Tree->addActions({actNewMenu, actNewSubmenu, separator, actDelete});

    connect(actNewMenu, &QAction::triggered, this, &TMenuDesignerForm::newMenu);
    connect(actNewSubmenu, &QAction::triggered, this, &TMenuDesignerForm::newSubmenu);
    connect(actDelete, &QAction::triggered, this, &TMenuDesignerForm::deleteItem);
    // itemClicked comes only from the mouse, so code that changes the current node has to tell the
    // designer itself, as showEvent does.
    connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (FDesigner && ItemOf(node))
            FDesigner->SelectComponent(ItemOf(node));
    });
}

TMenuDesignerForm::~TMenuDesignerForm() = default;

void TMenuDesignerForm::SetMenu(MenuComponent *Value)
{
    if (Value == FMenu)
        return;
    // The old menu's destroyed signal must be cut off, or its later deletion would close a window
    // that shows another menu.
    if (FMenu)
        disconnect(FMenu, nullptr, this, nullptr);
    FMenu = Value;
    if (FMenu) {
        const QString owner = FMenu->parent() ? FMenu->parent()->objectName() : QString();
        setWindowTitle(owner + u'.' + FMenu->objectName());
        connect(FMenu, &QObject::destroyed, this, &QWidget::close);
    }
    rebuildTree();
}

MenuItemComponent *TMenuDesignerForm::ItemOf(QTreeWidgetItem *Node) const
{
    return FItems.value(Node);
}

void TMenuDesignerForm::rebuildTree()
{
    // Clearing the tree destroys its nodes, and FItems is keyed by their addresses, so both are
    // emptied together.
    Tree->clear();
    FItems.clear();
    if (FMenu && FMenu->RootItem())
        for (MenuItemComponent *item : FMenu->RootItem()->Items())
            addNodes(nullptr, item);
}

void TMenuDesignerForm::addNodes(QTreeWidgetItem *Parent, MenuItemComponent *Item)
{
    QTreeWidgetItem *node = addNode(Parent, Item, stripHotkey(Item->Caption()));
    for (MenuItemComponent *child : Item->Items())
        addNodes(node, child);
}

QTreeWidgetItem *TMenuDesignerForm::addNode(QTreeWidgetItem *Parent, MenuItemComponent *Item,
                                            const QString &Text)
{
    // The node is created without a parent and handed to its parent node or to the tree, which
    // then owns it.
    auto *node = new QTreeWidgetItem(QStringList{Text});
    if (Parent)
        Parent->addChild(node);
    else
        Tree->addTopLevelItem(node);
    FItems.insert(node, Item);
    return node;
}

void TMenuDesignerForm::Change()
{
    if (!isVisible())
        return;
    // Rewrites texts only and adds or removes no nodes. An item destroyed elsewhere leaves a null
    // pointer in the hash, and its node keeps its old text.
    for (auto it = FItems.cbegin(); it != FItems.cend(); ++it)
        if (it.value())
            it.key()->setText(0, withoutFirstAmpersand(it.value()->Caption()));
}

void TMenuDesignerForm::showEvent(QShowEvent *event)
{
    LoadFormPlacement(this);
    TqzEditorForm::showEvent(event);
    // A menu set before the window is shown already has its nodes here; without any, nothing is
    // selected.
    if (QTreeWidgetItem *first = Tree->topLevelItem(0)) {
        Tree->setCurrentItem(first);
        if (FDesigner && ItemOf(first))
            FDesigner->SelectComponent(ItemOf(first));
    }
}

void TMenuDesignerForm::closeEvent(QCloseEvent *event)
{
    SaveFormPlacement(this);
    if (FDesigner)
        FDesigner->EditorClosed();
    event->accept();
}

// Adds a sibling of the selected item at the end of the same parent, or a top-level item when
// nothing is selected.
void TMenuDesignerForm::newMenu()
{
    if (!FMenu || !FMenu->RootItem())
        return;
    QTreeWidgetItem *selected = Tree->currentItem();
    if (!selected) {
        appendNewItem(FMenu->RootItem(), nullptr);
        return;
    }
    QTreeWidgetItem *parentNode = selected->parent();
    MenuItemComponent *parentItem = parentNode ? ItemOf(parentNode) : FMenu->RootItem();
    if (parentItem)
        appendNewItem(parentItem, parentNode);
}

// Adds a child to the selected item and does nothing without a selection.
void TMenuDesignerForm::newSubmenu()
{
    QTreeWidgetItem *selected = Tree->currentItem();
    if (FMenu && selected && ItemOf(selected))
        appendNewItem(ItemOf(selected), selected);
}

// Both callers have checked that FMenu is set. The item gets its caption and unique name before it
// joins the parent and before ComponentsChanged tells the designer, so both see it complete.
void TMenuDesignerForm::appendNewItem(MenuItemComponent *ParentItem, QTreeWidgetItem *ParentNode)
{
    MenuItemComponent *item = FMenu->CreateMenuItem(FMenu->parent());
    item->SetCaption(FormDesignTexts::NewMenuItemCaption);
    if (FDesigner)
        item->setObjectName(FDesigner->UniqueName(FormDesignTexts::NewMenuItemName));
    ParentItem->Add(item);
    if (FDesigner)
        FDesigner->ComponentsChanged();
    addNode(ParentNode, item, FormDesignTexts::NewMenuItemName);
}

void TMenuDesignerForm::deleteItem()
{
    QTreeWidgetItem *selected = Tree->currentItem();
    if (!selected)
        return;
    QList<QTreeWidgetItem *> nodes{selected};
    // The list grows while it is walked, so it ends up holding the selected node and its
    // descendants at every depth.
    for (int i = 0; i < nodes.size(); ++i)
        for (int c = 0; c < nodes.at(i)->childCount(); ++c)
            nodes.append(nodes.at(i)->child(c));
    // The item is looked up before its entry goes. The entries of the whole branch must go before
    // the nodes do, since deleting the selected node also deletes its children and would leave
    // dangling keys for Change to use.
    MenuItemComponent *item = ItemOf(selected);
    for (QTreeWidgetItem *node : nodes)
        FItems.remove(node);
    delete selected;
    delete item;
}
