/*
 * Holds items in an ordered list, with the QObject parent link as ownership. The two go together:
 * add sets both, and an item finds its index through its parent.
 */
#include "platform/streaming/Collection.h"

TCollectionItem::TCollectionItem(QObject *parent)
    : QObject(parent)
{
}

TCollection *TCollectionItem::collection() const
{
    return qobject_cast<TCollection *>(parent());
}

int TCollectionItem::index() const
{
    const TCollection *owner = collection();
    return owner ? int(owner->items().indexOf(const_cast<TCollectionItem *>(this))) : -1;
}

TCollection::TCollection(ItemFactory createItem, QObject *owner)
    : QObject(owner)
    , m_createItem(std::move(createItem))
{
}

TCollectionItem *TCollection::add()
{
    TCollectionItem *item = m_createItem();
    item->setParent(this);
    m_items.append(item);
    return item;
}

void TCollection::clear()
{
    // The list is emptied before the items are freed, so code run by their destructors finds no
    // dangling pointers in it.
    const QList<TCollectionItem *> items = std::exchange(m_items, {});
    qDeleteAll(items);
}

void TCollection::remove(int index)
{
    delete m_items.takeAt(index);
}

void TCollection::move(int from, int to)
{
    m_items.move(from, to);
}

TCollectionItem *TCollection::createDetachedItem() const
{
    return m_createItem();
}
