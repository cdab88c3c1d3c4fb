#pragma once

#include <QString>

// Windows paper and bin codes of the papers and sources a print system
// names, so that stored settings and the page settings' matching keep
// working with the codes they were written with.
namespace WindowsPaperCodes {

inline constexpr quint16 UserDefinedPaper = 256;
inline constexpr quint16 UserBinBase = 256;

// The code of the paper of this portrait size (tenths of a millimetre),
// within 1 mm; UserDefinedPaper when no standard paper has that size.
quint16 PaperCode(int Width, int Height);
// The Windows name of a standard paper code; empty for other codes.
QString PaperName(quint16 Code);
// The code of a print system's paper source keyword ("manual", "tray-1");
// UserBinBase + Index for sources without a Windows code.
quint16 BinCode(const QString &Source, int Index);

} // namespace WindowsPaperCodes
