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
// The text a date-time is stored as in SQLite: "yyyy-mm-dd hh:nn:ss.zzz",
// built from the value's calendar fields (no time zone is involved).
QString SqliteDateTimeText(double dateTime);
// A date-time read back from that text; the seconds and milliseconds, or
// the whole time of day, may be left out, and a time of day alone
// ("hh:nn:ss.zzz") is a time without date. False for any other text or an
// impossible date or time.
bool ReadSqliteDateTimeText(QStringView text, double *dateTime);
// A value read from a result; types the value model lacks come as text.
Variant SqlResultValue(const QVariant &value);
// The dataset column type of a result column of this Qt type.
TFieldType FieldTypeForMetaType(QMetaType type);
