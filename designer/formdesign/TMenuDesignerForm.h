#pragma once

#include "designer/formdesign/TqzEditorForm.h"

#include <QHash>
#include <QPointer>

class IPropEditorDesigner;
class MenuComponent;
class MenuItemComponent;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// The menu designer: the items of one menu as a tree, with commands to add
// items and sub-items and to delete them. At most one window exists; it
// frees itself when closed and closes when its menu is destroyed.
class TMenuDesignerForm : public TqzEditorForm
{
    Q_OBJECT

public:
    // Frees the open menu designer and creates a new one for FDesigner.
    static TMenuDesignerForm *Open(IPropEditorDesigner *Designer);
    // The open menu designer, null when none.
    static TMenuDesignerForm *Instance();
    ~TMenuDesignerForm() override;

    MenuComponent *Menu() const { return FMenu; }
    void SetMenu(MenuComponent *Value);
    MenuItemComponent *ItemOf(QTreeWidgetItem *Node) const;

    // Node texts follow the items' captions.
    void Change() override;

    QTreeWidget *Tree;
    QAction *actNewMenu;
    QAction *actNewSubmenu;
    QAction *actDelete;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit TMenuDesignerForm(IPropEditorDesigner *Designer);
    void rebuildTree();
    void addNodes(QTreeWidgetItem *Parent, MenuItemComponent *Item);
    QTreeWidgetItem *addNode(QTreeWidgetItem *Parent, MenuItemComponent *Item, const QString &Text);
    void newMenu();
    void newSubmenu();
    void deleteItem();
    void appendNewItem(MenuItemComponent *ParentItem, QTreeWidgetItem *ParentNode);

    QPointer<MenuComponent> FMenu;
    IPropEditorDesigner *FDesigner;
    QHash<QTreeWidgetItem *, QPointer<MenuItemComponent>> FItems;
};
