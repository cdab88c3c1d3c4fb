#pragma once

#include "core/values/Variant.h"

#include <QList>
#include <QString>

// One named query parameter; a Null value means no value.
struct TPrettyParam
{
    QString ParamName;
    Variant ParamValue = Variant::null();
};

// Built and owned by the caller; an empty list stands for a missing one.
using TPrettyParams = QList<TPrettyParam>;

enum TPrettyDbException { pexUnknown, pexDuplicate };
