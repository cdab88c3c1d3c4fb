/*
 * Checks the geometry of encoded QR symbols through Size and IsDark: a light quiet zone on all
 * four sides, finder patterns in three corners, growth for longer text, and an Exception for text
 * that cannot be encoded. IsDark counts from the outer edge of the quiet zone, so a module of the
 * symbol proper is reached by adding QuietZone.
 */
#include "core/support/Exception.h"
#include "platform/barcode/QrCodeSymbol.h"

#include <gtest/gtest.h>

namespace {

// The 7 × 7 finder pattern: a dark ring, a light ring, a dark 3 × 3 core.
bool finderModule(int row, int column)
{
    // The distance to the nearest edge gives the ring: (0, 3) is in ring 0 and dark, (1, 3) in
    // ring 1 and light, (3, 3) in ring 3 and dark.
    const int ring = std::min({row, column, 6 - row, 6 - column});
    return ring != 1;
}

void expectFinderAt(const QrCodeSymbol &symbol, int top, int left)
{
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(symbol.IsDark(top + row, left + column), finderModule(row, column))
                << "finder at " << top << "," << left << " module " << row << "," << column;
    }
}

} // namespace

TEST(QrCodeSymbol, ShortTextIsVersionOneWithQuietZoneAndFinders)
{
    const QrCodeSymbol symbol = QrCodeSymbol::Encode(QStringLiteral("Brimvale"));
    ASSERT_EQ(symbol.Size(), 21 + 2 * QrCodeSymbol::QuietZone);
    const int last = symbol.Size() - 1;
    for (int i = 0; i < symbol.Size(); ++i) {
        for (int edge = 0; edge < QrCodeSymbol::QuietZone; ++edge) {
            EXPECT_FALSE(symbol.IsDark(edge, i));
            EXPECT_FALSE(symbol.IsDark(last - edge, i));
            EXPECT_FALSE(symbol.IsDark(i, edge));
            EXPECT_FALSE(symbol.IsDark(i, last - edge));
        }
    }
    const int zone = QrCodeSymbol::QuietZone;
    expectFinderAt(symbol, zone, zone);
    // A finder is 7 of the 21 modules wide, so the far ones start 14 modules in; the bottom right
    // corner has none.
    expectFinderAt(symbol, zone, zone + 21 - 7);
    expectFinderAt(symbol, zone + 21 - 7, zone);
}

TEST(QrCodeSymbol, LongerTextTakesALargerVersion)
{
    // 200 characters of UTF-8 outside Latin-1 need far more than version 1.
    const QrCodeSymbol symbol = QrCodeSymbol::Encode(QString(200, QChar(0x017E)));
    EXPECT_GT(symbol.Size(), 21 + 2 * QrCodeSymbol::QuietZone);
    EXPECT_EQ((symbol.Size() - 2 * QrCodeSymbol::QuietZone - 17) % 4, 0); // 17 + 4 × version
}

TEST(QrCodeSymbol, EmptyOrOversizedTextRaises)
{
    EXPECT_THROW(QrCodeSymbol::Encode(QString()), Exception);
    // Lower-case letters need byte mode, which holds at most 2,953 bytes in the largest version.
    EXPECT_THROW(QrCodeSymbol::Encode(QString(8000, u'x')), Exception);
}
