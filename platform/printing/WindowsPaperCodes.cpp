/*
 * Translates the paper sizes and source keywords a print system reports into Windows codes, using
 * two fixed tables searched from the top, first match winning. PaperCode and PaperName share the
 * paper table, so a code found by size has a name, while UserDefinedPaper is not in it and gives
 * an empty one.
 */
#include "platform/printing/WindowsPaperCodes.h"

#include <cstdlib>
#include <iterator>

namespace {

struct PaperRow
{
    quint16 Code;
    int Width;
    int Height;
    const char *Name;
};

// Portrait sizes in tenths of a millimetre.
constexpr PaperRow Papers[] = {
    {1, 2159, 2794, "Letter"},
    {3, 2794, 4318, "Tabloid"},
    {4, 4318, 2794, "Ledger"},
    {5, 2159, 3556, "Legal"},
    {7, 1842, 2667, "Executive"},
    {8, 2970, 4200, "A3"},
    {9, 2100, 2970, "A4"},
    {11, 1480, 2100, "A5"},
    {12, 2570, 3640, "B4 (JIS)"},
    {13, 1820, 2570, "B5 (JIS)"},
    {14, 2159, 3302, "Folio"},
    {15, 2150, 2750, "Quarto"},
    {19, 984, 2254, "Envelope #9"},
    {20, 1048, 2413, "Envelope #10"},
    {27, 1100, 2200, "Envelope DL"},
    {28, 1620, 2290, "Envelope C5"},
    {30, 2290, 3240, "Envelope C4"},
    {31, 1140, 1620, "Envelope C6"},
    {34, 1760, 2500, "Envelope B5"},
    {37, 984, 1905, "Envelope Monarch"},
    {40, 2159, 3048, "German Std Fanfold"},
    {66, 4200, 5940, "A2"},
    {70, 1050, 1480, "A6"},
};

// Two lengths are the same paper when they differ by at most 1 mm; print
// systems round inches to hundredths of a millimetre.
bool near(int a, int b)
{
    return std::abs(a - b) <= 10;
}

struct BinRow
{
    const char *Source;
    quint16 Code;
};

// Several keywords may share a code: top, main and tray-1 all give 1.
constexpr BinRow Bins[] = {
    {"top", 1},       {"main", 1},      {"tray-1", 1},    {"bottom", 2},         {"tray-2", 2},
    {"middle", 3},    {"tray-3", 3},    {"manual", 4},    {"envelope", 5},       {"auto", 7},
    {"tractor", 8},   {"large-capacity", 11},
};

} // namespace

namespace WindowsPaperCodes {

quint16 PaperCode(int Width, int Height)
{
    // Orientation counts: 2104 by 2968 is within 10 of A4 on both sides and gives 9, but 2970 by
    // 2100 matches no row and gives 256.
    for (const PaperRow &row : Papers)
        if (near(row.Width, Width) && near(row.Height, Height))
            return row.Code;
    return UserDefinedPaper;
}

QString PaperName(quint16 Code)
{
    for (const PaperRow &row : Papers)
        if (row.Code == Code)
            return QString::fromLatin1(row.Name);
    return {};
}

quint16 BinCode(const QString &Source, int Index)
{
    for (const BinRow &row : Bins)
        if (Source == QLatin1String(row.Source))
            return row.Code;
    // Index 0 gives 256, above every code in the table, so the two kinds do not collide. The index
    // must stay below 65280 for the sum to fit in 16 bits.
    return quint16(UserBinBase + Index);
}

} // namespace WindowsPaperCodes
