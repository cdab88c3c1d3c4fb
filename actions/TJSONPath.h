#pragma once

#include "platform/streaming/Collection.h"

#include <QString>

// One item of the path lists of the JSON read, iterator and write actions: a
// path into the document, the value to write there and its kind, and the
// name under which a read value is offered.
class TJSONPath : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Path MEMBER Path)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(TJSONValueType ValueType MEMBER ValueType)
    Q_PROPERTY(QString VariableName MEMBER VariableName)

public:
    enum TJSONValueType { vtString, vtNumber, vtBool, vtObject, vtArray, vtNull };
    Q_ENUM(TJSONValueType)

    using TCollectionItem::TCollectionItem;

    // Template texts, expanded when the item is used.
    QString Path;
    QString Value;
    TJSONValueType ValueType = vtString;
    QString VariableName;
};

// The name under which the item's value is offered: its VariableName, else
// the text of its Path (as written) after the last "/", the whole Path when
// it holds none.
QString JsonPathVarName(const TJSONPath &Item);
