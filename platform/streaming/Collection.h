#pragma once

#include <QList>
#include <QObject>

#include <functional>

class TCollection;

// Base of the items of a collection: plain stored objects (their Q_PROPERTYs
// are their stored settings) owned by the collection that holds them.
class TCollectionItem : public QObject
{
    Q_OBJECT

public:
    explicit TCollectionItem(QObject *parent = nullptr);

    // The collection that holds the item; nullptr for a detached item.
    TCollection *collection() const;
    // The item's place in its collection; -1 for a detached item.
    int index() const;
};

// An ordered list of items of one class, stored in the component text form
// as "Name = < item ... end ... >". A pointer property whose value is a
// collection is read and written as such.
class TCollection : public QObject
{
    Q_OBJECT

public:
    using ItemFactory = std::function<TCollectionItem *()>;

    TCollection(ItemFactory createItem, QObject *owner = nullptr);

    int count() const { return int(m_items.size()); }
    TCollectionItem *item(int index) const { return m_items.at(index); }
    const QList<TCollectionItem *> &items() const { return m_items; }

    // Appends a new item and returns it.
    TCollectionItem *add();
    // Frees every item.
    void clear();
    // Frees the item at index.
    void remove(int index);
    // Moves the item at from to the place to, the others closing up.
    void move(int from, int to);

    // A new item that belongs to no collection, owned by the caller: the
    // item's defaults, which the writer compares the stored items with.
    TCollectionItem *createDetachedItem() const;

private:
    ItemFactory m_createItem;
    QList<TCollectionItem *> m_items;
};
