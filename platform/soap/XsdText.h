#pragma once

#include "platform/soap/SoapValue.h"

#include <QString>

// The text forms of the XML Schema scalars.
namespace XsdText {

// "string", "int", "double", ... as written after "xsd:".
QString TypeName(SoapKind kind);

// The lexical form of a scalar value: "true"/"false", numbers in the
// shortest form that reads back exactly ("INF", "-INF", "NaN"), dates as
// "yyyy-MM-dd", times as "hh:mm:ss[.zzz]", date-times as
// "yyyy-MM-ddThh:mm:ss[.zzz]" with "Z" or "+hh:mm" when they carry a zone.
QString Write(const SoapValue &value);

// Reads the lexical form of a scalar of the given kind, surrounding blanks
// ignored. A date-time with "Z" comes back in UTC, with an offset as an
// offset from UTC (the same instant, its written fields kept), without a
// zone in local time; a zone on a date or a time is read and dropped.
// Raises for a form that is no value of the kind.
SoapValue Read(SoapKind kind, const QString &text);

} // namespace XsdText
