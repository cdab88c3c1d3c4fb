#pragma once

#include "platform/streaming/Collection.h"

#include <QString>

// One item of the path lists of the XML read, iterator and write actions: a
// node's path, the attribute of that node (empty: the node's own value), the
// name under which a read value is offered and the value to write.
class TXMLValue : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Path MEMBER Path)
    Q_PROPERTY(QString Attribute MEMBER Attribute)
    Q_PROPERTY(QString VariableName MEMBER VariableName)
    Q_PROPERTY(QString Value MEMBER Value)

public:
    using TCollectionItem::TCollectionItem;

    // Path and Value are templates, expanded when the item is used.
    QString Path;
    QString Attribute;
    QString VariableName;
    QString Value;
};

// The name under which the item's value is offered: its VariableName, else
// the text of its Path (as written) after the last "/", the whole Path when
// it holds none.
QString XmlValueVarName(const TXMLValue &Item);
