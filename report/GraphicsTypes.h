#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// The value types of pens, brushes and fonts with the names stored layouts
// use for them.
namespace Graphics {
Q_NAMESPACE

enum TPenStyle : quint8 {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
Q_ENUM_NS(TPenStyle)

enum TPenMode : quint8 {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
Q_ENUM_NS(TPenMode)

enum TBrushStyle : quint8 { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
Q_ENUM_NS(TBrushStyle)

enum TFontPitch : quint8 { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

// Kept for the text form; text is always drawn the platform's way.
enum TFontQuality : quint8 {
    fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural
};
Q_ENUM_NS(TFontQuality)

enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

// How a stretched picture keeps its proportions.
enum TAspectRatio : quint8 { arNone, arKeep, arAdjustHeight, arAdjustWidth };
Q_ENUM_NS(TAspectRatio)

// What a shape element draws, and whether a line end carries an arrow head.
enum TShapeType : quint8 {
    ostRectangle, ostHorizLine, ostVertLine, ostEllipse, ostRoundRect, ostDiagonalLine, ostMirrorDiagonalLine
};
Q_ENUM_NS(TShapeType)
enum TArrowType : quint8 { atNone, atArrow };
Q_ENUM_NS(TArrowType)

} // namespace Graphics

Q_DECLARE_OPERATORS_FOR_FLAGS(Graphics::TFontStyles)

// The character set of a font, a byte that the text form writes by its
// name (DEFAULT_CHARSET) when it has one.
struct TFontCharset
{
    quint8 Value = 1;

    constexpr TFontCharset() = default;
    constexpr explicit TFontCharset(quint8 value)
        : Value(value)
    {}
    bool operator==(const TFontCharset &) const = default;

    std::optional<QString> name() const;
    static std::optional<TFontCharset> fromName(QStringView name);
};
Q_DECLARE_METATYPE(TFontCharset)

inline constexpr TFontCharset ANSI_CHARSET{0};
inline constexpr TFontCharset DEFAULT_CHARSET{1};

// Enters the colour and character-set conversions of the text form into
// the streaming layer. Programs call it once at start, before any layout is
// read or written; calling it again does nothing.
void RegisterGraphicsTypes();
