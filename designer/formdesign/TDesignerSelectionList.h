#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// The objects of a selection, in the order they were selected.
class TDesignerSelectionList
{
public:
    TDesignerSelectionList() = default;
    explicit TDesignerSelectionList(const QList<QObject *> &Objects)
    {
        for (QObject *object : Objects)
            Add(object);
    }

    void Add(QObject *Item) { FList.append(Item); }
    QObject *Get(int Index) const { return FList.at(Index); }
    int Count() const { return int(FList.size()); }

private:
    QList<QPointer<QObject>> FList;
};
