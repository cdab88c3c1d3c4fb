#pragma once

#include "core/values/Variant.h"

#include <QList>
#include <QString>

// One column of a reply row: a field name and its value.
struct TResponseRec
{
    QString FieldName;
    Variant Value;
};

using TResponseRecs = QList<TResponseRec>;
