#pragma once

#include "platform/streaming/Component.h"

#include <QList>
#include <QString>

// A menu item as the menu designer edits it: a component with a caption
// and an ordered list of sub-items. Destroying an item takes it out of its
// parent item and destroys its sub-items.
class MenuItemComponent : public TComponent
{
    Q_OBJECT

public:
    using TComponent::TComponent;

    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString &Value) = 0;
    virtual QList<MenuItemComponent *> Items() const = 0;
    // Appends Item to the sub-items.
    virtual void Add(MenuItemComponent *Item) = 0;
};

// A menu component: its name and owner are the component's, its items the
// sub-items of one root item.
class MenuComponent : public TComponent
{
    Q_OBJECT

public:
    using TComponent::TComponent;

    virtual MenuItemComponent *RootItem() const = 0;
    // A new item of the menu's item class, owned by Owner and in no menu yet.
    virtual MenuItemComponent *CreateMenuItem(QObject *Owner) const = 0;
};
