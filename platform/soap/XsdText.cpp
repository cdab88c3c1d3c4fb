/*
 * Turns SOAP scalars into XML Schema text and back. Write and Read both switch on the SoapKind;
 * Write picks the text form from the value, and Read checks the text before it builds a value.
 * Dates and times are read in two steps: an anchored pattern settles the shape and yields numbered
 * groups, then Qt's own validity test settles the ranges. The helpers find fields by group number,
 * so the patterns and the numbers passed to ReadDate and ReadTime must change together. Text that
 * fails these checks ends in ThrowInvalid.
 */
#include "platform/soap/XsdText.h"

#include "core/support/Exception.h"
#include "platform/soap/SoapTexts.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The zone is one optional group. When it is missing, its capture is empty, which WithZone takes
// as local time.
const QString ZonePattern = QStringLiteral("(Z|[+-]\\d{2}:\\d{2})?");
const QString DatePattern = QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})");
// Four groups: hours, minutes, seconds and the fraction digits without their dot. The outer
// fraction group does not capture, so it does not shift the zone's number.
const QString TimePattern = QStringLiteral("(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?");

// The noreturn mark lets a case of Read end in this call without a return or break after it.
[[noreturn]] void ThrowInvalid(SoapKind kind, const QString &text)
{
    throw Exception(SoapTexts::InvalidValue.arg(XsdText::TypeName(kind), text));
}

QString WriteNumber(double value, bool single)
{
    // NaN and the infinities are handled first because std::to_chars spells them in lower case,
    // which is not the schema's spelling.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The shortest form that reads back to the same float or double.
    char buffer[64];
    // The cast to float decides the digits: a float 0.1 held as a double would be written
    // 0.10000000149011612, but as a float it gives 0.1.
    const std::to_chars_result written = single ? std::to_chars(buffer, buffer + sizeof buffer, float(value))
                                                : std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the length comes from the end pointer.
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

QString WriteTime(const QTime &time)
{
    // Milliseconds appear when they are not zero, with three digits: half a second after noon is
    // "12:00:00.500".
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString WriteZone(const QDateTime &value)
{
    if (value.timeSpec() == Qt::UTC)
        return QStringLiteral("Z");
    // Local time is written without a zone, and Read takes a missing zone as local time again.
    if (value.timeSpec() == Qt::LocalTime)
        return QString();
    const int offset = value.offsetFromUtc();
    // The sign is split off first, so that the division works on a positive number: an offset of
    // -19800 seconds gives 330 minutes and "-05:30".
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDate ReadDate(const QRegularExpressionMatch &match, int first)
{
    // Numbers outside the calendar, as in 2023-02-30, make an invalid QDate, which the callers
    // test for.
    return QDate(match.captured(first).toInt(), match.captured(first + 1).toInt(), match.captured(first + 2).toInt());
}

QTime ReadTime(const QRegularExpressionMatch &match, int first)
{
    const QString fraction = match.captured(first + 3);
    // The fraction is cut or padded to three digits: "5" becomes 500 ms, "05" becomes 50 ms and
    // "1239" becomes 123 ms, without rounding.
    const int msec = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    return QTime(match.captured(first).toInt(), match.captured(first + 1).toInt(), match.captured(first + 2).toInt(), msec);
}

QDateTime WithZone(const QDate &date, const QTime &time, const QString &zone)
{
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    // The fixed positions hold because the pattern has already matched "+hh:mm": "+05:30" gives 5
    // * 60 + 30 = 330 minutes, or 19800 seconds.
    const int seconds = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
    return QDateTime(date, time, Qt::OffsetFromUTC, zone.startsWith(u'-') ? -seconds : seconds);
}

double ReadDouble(SoapKind kind, const QString &text)
{
    if (text == QLatin1String("INF"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-INF"))
        return -std::numeric_limits<double>::infinity();
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        ThrowInvalid(kind, text);
    return value;
}

} // namespace

QString XsdText::TypeName(SoapKind kind)
{
    return SoapValue::KindName(kind);
}

QString XsdText::Write(const SoapValue &value)
{
    switch (value.Kind()) {
    case SoapKind::Text:
    case SoapKind::Decimal:
        return value.ToText();
    case SoapKind::Int:
        return QString::number(value.ToInt());
    case SoapKind::Double:
        return WriteNumber(value.ToDouble(), false);
    case SoapKind::Float:
        return WriteNumber(value.ToDouble(), true);
    case SoapKind::Boolean:
        return value.ToBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case SoapKind::Date:
        return value.ToDate().toString(QStringLiteral("yyyy-MM-dd"));
    case SoapKind::Time:
        return WriteTime(value.ToTime());
    case SoapKind::DateTime: {
        const QDateTime dateTime = value.ToDateTime();
        return dateTime.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + WriteTime(dateTime.time())
               + WriteZone(dateTime);
    }
    // Other kinds give an empty text here, whereas Read raises for them.
    default:
        return QString();
    }
}

SoapValue XsdText::Read(SoapKind kind, const QString &raw)
{
    // Blanks belong to the value of a text, so they are kept there and trimmed for the other
    // kinds.
    const QString text = kind == SoapKind::Text ? raw : raw.trimmed();
    switch (kind) {
    case SoapKind::Text:
        return SoapValue::FromText(text);
    case SoapKind::Int: {
        bool ok = false;
        const qint32 value = text.startsWith(u'+') ? text.mid(1).toInt(&ok) : text.toInt(&ok);
        // The conversion also fails outside 32 bits, so 2147483648 raises instead of wrapping
        // round.
        if (!ok)
            ThrowInvalid(kind, text);
        return SoapValue::FromInt(value);
    }
    case SoapKind::Double:
        return SoapValue::FromDouble(ReadDouble(kind, text));
    case SoapKind::Float:
        return SoapValue::FromFloat(float(ReadDouble(kind, text)));
    case SoapKind::Boolean:
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return SoapValue::FromBoolean(true);
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return SoapValue::FromBoolean(false);
        ThrowInvalid(kind, text);
    case SoapKind::Decimal:
        return SoapValue::FromDecimal(text);
    case SoapKind::Date: {
        // Compiled once, on first use. The anchors make the pattern cover the whole text, so
        // "2024-01-05x" does not match.
        static const QRegularExpression date(u'^' + DatePattern + ZonePattern + u'$');
        const QRegularExpressionMatch match = date.match(text);
        // Without a match the date stays null, which is invalid too, so one test catches both a
        // wrong shape and an impossible date.
        const QDate value = match.hasMatch() ? ReadDate(match, 1) : QDate();
        if (!value.isValid())
            ThrowInvalid(kind, text);
        return SoapValue::FromDate(value);
    }
    case SoapKind::Time: {
        static const QRegularExpression time(u'^' + TimePattern + ZonePattern + u'$');
        const QRegularExpressionMatch match = time.match(text);
        const QTime value = match.hasMatch() ? ReadTime(match, 1) : QTime();
        if (!value.isValid())
            ThrowInvalid(kind, text);
        return SoapValue::FromTime(value);
    }
    case SoapKind::DateTime: {
        static const QRegularExpression dateTime(u'^' + DatePattern + u'T' + TimePattern + ZonePattern + u'$');
        const QRegularExpressionMatch match = dateTime.match(text);
        const QDate date = match.hasMatch() ? ReadDate(match, 1) : QDate();
        // The date takes groups 1 to 3, so the time starts at 4 and its fraction is group 7; that
        // leaves group 8 for the zone.
        const QTime time = match.hasMatch() ? ReadTime(match, 4) : QTime();
        if (!date.isValid() || !time.isValid())
            ThrowInvalid(kind, text);
        return SoapValue::FromDateTime(WithZone(date, time, match.captured(8)));
    }
    default:
        ThrowInvalid(kind, text);
    }
}
