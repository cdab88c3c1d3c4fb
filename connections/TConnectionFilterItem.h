#pragma once

#include "core/values/Variant.h"
#include "platform/data/TFieldType.h"

#include <QList>
#include <QString>

// One column filter of a filtered query.
struct TConnectionFilterItem
{
    enum Operation : quint8 { Equals = 0, Between = 2, Like = 7 };

    QString ColumnName;
    quint8 FilterOperation = Equals; // other codes add no condition
    quint8 DataType = ftUnknown;     // the TFieldType of the column
    Variant Value;
    Variant UpperValue;              // between items only
};

using TConnectionFilterItems = QList<TConnectionFilterItem>;
