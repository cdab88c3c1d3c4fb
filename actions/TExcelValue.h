#pragma once

#include "platform/streaming/Collection.h"

#include <QString>

// One cell of the Excel read and write actions: templates of the sheet
// index, column and row (integers counted from 0 once expanded) and the
// value: the template of the text to write, or the name under which a read
// cell is offered.
class TExcelValue : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Sheet MEMBER Sheet)
    Q_PROPERTY(QString Col MEMBER Col)
    Q_PROPERTY(QString Row MEMBER Row)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    using TCollectionItem::TCollectionItem;

    QString Sheet;
    QString Col;
    QString Row;
    QString Value;
};
