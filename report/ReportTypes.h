#pragma once

#include <QFlags>
#include <QObject>

// Enumerations shared by the report's elements and bands; their member
// names are the values stored in layout texts.
namespace ReportTypes {
Q_NAMESPACE

// Which edges of a box are drawn as lines.
enum TFrameBorderItem : quint8 { fbLeft = 1, fbTop = 2, fbRight = 4, fbBottom = 8 };
Q_DECLARE_FLAGS(TFrameBorder, TFrameBorderItem)
Q_FLAG_NS(TFrameBorder)

// Horizontal alignment of text.
enum TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter, taJustify };
Q_ENUM_NS(TAlignment)

// How data-field elements decode field text.
enum TqzrEncoding : quint8 { enDefault, enUTF8 };
Q_ENUM_NS(TqzrEncoding)

// Print order of the elements of a band or frame.
enum TSortOrder : quint8 { soTopLeft, soLeftTop, soTabOrder };
Q_ENUM_NS(TSortOrder)

} // namespace ReportTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(ReportTypes::TFrameBorder)
