#pragma once

#include <QColor>
#include <QPixmap>

// The 16 by 16 pictures of the string editor's toolbar, in toolbar order:
// 0 font name, 1 font size, 2 bold, 3 italic, 4 underline, 5 align left,
// 6 center, 7 align right, 8 bullets, 9 font colour.
namespace StringsEditorGlyphs {

inline constexpr int Count = 10;
inline constexpr int FontColorGlyph = 9;

QPixmap Glyph(int Index);
// The font colour picture with a bar of Color from (1, 13) to (14, 15).
QPixmap ColorImage(const QColor &Color);

} // namespace StringsEditorGlyphs
