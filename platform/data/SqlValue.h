#pragma once

#include "core/values/Variant.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TFieldType.h"

#include <QMetaType>
#include <QVariant>

// Values across the Qt SQL boundary. Date-times go to SQLite as the text
// "yyyy-mm-dd hh:nn:ss.zzz", so text order is time order and every program
// reads the same rows; other drivers get a QDateTime. Null and Empty bind
// SQL NULL.
QVariant SqlBindValue(const Variant &value, TSqlDialect dialect);
// A value read from a result; types the value model lacks come as text.
Variant SqlResultValue(const QVariant &value);
// The dataset column type of a result column of this Qt type.
TFieldType FieldTypeForMetaType(QMetaType type);
