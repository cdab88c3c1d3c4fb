/*
 * Paper size, orientation and margins are checked in whole tenths of a millimetre, so A4 is 2100
 * by 2970. A paper kind looks its lengths up in a table, and a measured size finds its kind again
 * within a tolerance. Setters notify through OnChange when a value really changes, and a margin's
 * change travels from the margins' handler to the settings' one. Assign copies the values without
 * notifying.
 */
#include "report/TqzPageSettings.h"

#include <gtest/gtest.h>

namespace {

// Counts the change notifications of the settings and of their margins.
struct ChangeCounter
{
    explicit ChangeCounter(TqzPageSettings &settings)
    {
        settings.OnChange = [this](QObject *) { ++settingsChanges; };
        // The handler already on the margins is what passes a margin change on to the settings, so
        // it is kept and called from its replacement. It is called without a check and therefore
        // must be set. Both lambdas point at this counter, which must stay in place for as long as
        // the settings can still change.
        auto forward = settings.Margins()->OnChange;
        settings.Margins()->OnChange = [this, forward](QObject *sender) {
            ++marginChanges;
            forward(sender);
        };
    }
    int settingsChanges = 0;
    int marginChanges = 0;
};

TEST(PageSettings, NewSettingsAreA4Portrait)
{
    TqzPageSettings settings;
    EXPECT_EQ(settings.PageSize(), TqzPageSettings::psA4);
    EXPECT_EQ(settings.PageWidth(), 2100);
    EXPECT_EQ(settings.PageHeight(), 2970);
    EXPECT_EQ(settings.Orientation(), TqzPageSettings::poPortrait);
    EXPECT_EQ(settings.PaperWidth(), 2100);
    EXPECT_EQ(settings.PaperHeight(), 2970);
    settings.SetOrientation(TqzPageSettings::poLandscape);
    EXPECT_EQ(settings.PaperWidth(), 2970);
    EXPECT_EQ(settings.PaperHeight(), 2100);
}

TEST(PageSettings, PaperKindsTable)
{
    struct Case { TqzPageSettings::TPaperSize size; int width; int height; QString name; };
    // Inch sizes are converted at 254 tenths of a millimetre per inch: Letter is 8.5 × 254 = 2159
    // by 11 × 254 = 2794.
    const Case cases[] = {
        {TqzPageSettings::psA4, 2100, 2970, QStringLiteral("A4")},
        {TqzPageSettings::psA5, 1480, 2100, QStringLiteral("A5")},
        {TqzPageSettings::psA3, 2970, 4200, QStringLiteral("A3")},
        {TqzPageSettings::psFanfold210x12in, 2100, 3048, QStringLiteral("Fanfold 210 x 12\"")},
        {TqzPageSettings::psLetter, 2159, 2794, QStringLiteral("Letter 8.5 x 11 in")},
        {TqzPageSettings::psLegal, 2159, 3556, QStringLiteral("Legal 8.5 x 14 in")},
        {TqzPageSettings::psCustom, 1000, 1000, QStringLiteral("Custom size")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const TqzPageSettings::PaperKind &kind = TqzPageSettings::PaperKindOf(c.size);
        EXPECT_EQ(kind.Width, c.width);
        EXPECT_EQ(kind.Height, c.height);
        EXPECT_EQ(kind.Name, c.name);
    }
}

TEST(PageSettings, PageSizeSetsTheTableSizeAndNotifiesOnce)
{
    TqzPageSettings settings;
    ChangeCounter counter(settings);
    settings.SetPageSize(TqzPageSettings::psLetter);
    EXPECT_EQ(settings.PageWidth(), 2159);
    EXPECT_EQ(settings.PageHeight(), 2794);
    EXPECT_EQ(counter.settingsChanges, 1);
    settings.SetPageSize(TqzPageSettings::psLetter);
    EXPECT_EQ(counter.settingsChanges, 1);

    // Choosing the custom size keeps the lengths already set, here Letter's, and does not apply
    // the table's 1000 by 1000. The change of kind still notifies.
    settings.SetPageSize(TqzPageSettings::psCustom);
    EXPECT_EQ(settings.PageWidth(), 2159);
    EXPECT_EQ(settings.PageHeight(), 2794);
    EXPECT_EQ(counter.settingsChanges, 2);

    settings.SetPageWidth(1000);
    settings.SetPageWidth(1000);
    settings.SetPageHeight(1500);
    settings.SetOrientation(TqzPageSettings::poLandscape);
    settings.SetOrientation(TqzPageSettings::poLandscape);
    // Two so far, plus one each for width, height and orientation; the repeated calls add nothing.
    EXPECT_EQ(counter.settingsChanges, 5);
}

TEST(PageSettings, PrintableArea)
{
    TqzPageSettings settings;
    settings.Margins()->SetLeft(100);
    settings.Margins()->SetTop(100);
    settings.Margins()->SetRight(100);
    settings.Margins()->SetBottom(100);
    EXPECT_EQ(settings.PrintableWidth(), 1900);
    EXPECT_EQ(settings.PrintableHeight(), 2770);
    settings.SetOrientation(TqzPageSettings::poLandscape);
    // Margins are taken from the turned paper: 2970 − 100 − 100 = 2770 wide.
    EXPECT_EQ(settings.PrintableWidth(), 2770);
    EXPECT_EQ(settings.PrintableHeight(), 1900);
}

TEST(PageSettings, MarginChangesNotifyBothAndAssignNeither)
{
    TqzPageSettings settings;
    ChangeCounter counter(settings);
    settings.Margins()->SetTop(50);
    EXPECT_EQ(counter.marginChanges, 1);
    EXPECT_EQ(counter.settingsChanges, 1);
    settings.Margins()->SetTop(50);
    EXPECT_EQ(counter.marginChanges, 1);

    // Each of the six values goes through the same setter.
    TqzMargins &margins = *settings.Margins();
    // Each value must differ from the margin it replaces, or the setter stays silent and the count
    // of 1 + 5 = 6 fails.
    margins.SetLeft(1);
    margins.SetRight(2);
    margins.SetBottom(3);
    margins.SetHeaderFromEdge(4);
    margins.SetFooterFromEdge(5);
    EXPECT_EQ(counter.marginChanges, 6);
    EXPECT_EQ(counter.settingsChanges, 6);

    // The lengths and margins are all distinct, so one copied into the wrong place shows up.
    TqzPageSettings source;
    source.SetPageSize(TqzPageSettings::psCustom);
    source.SetPageWidth(1000);
    source.SetPageHeight(1500);
    source.SetOrientation(TqzPageSettings::poLandscape);
    source.Margins()->SetLeft(10);
    source.Margins()->SetTop(20);
    source.Margins()->SetRight(30);
    source.Margins()->SetBottom(40);
    source.Margins()->SetHeaderFromEdge(50);
    source.Margins()->SetFooterFromEdge(60);
    settings.Assign(source);
    EXPECT_EQ(counter.marginChanges, 6);
    EXPECT_EQ(counter.settingsChanges, 6);
    EXPECT_EQ(settings.PageSize(), TqzPageSettings::psCustom);
    EXPECT_EQ(settings.PageWidth(), 1000);
    EXPECT_EQ(settings.PageHeight(), 1500);
    EXPECT_EQ(settings.Orientation(), TqzPageSettings::poLandscape);
    // This reference was taken before Assign, so Assign has to fill the existing margins object,
    // not put another in its place.
    EXPECT_EQ(margins.Left(), 10);
    EXPECT_EQ(margins.Top(), 20);
    EXPECT_EQ(margins.Right(), 30);
    EXPECT_EQ(margins.Bottom(), 40);
    EXPECT_EQ(margins.HeaderFromEdge(), 50);
    EXPECT_EQ(margins.FooterFromEdge(), 60);
}

TEST(PageSettings, SizeTolerance)
{
    struct Case { int width; int height; std::optional<TqzPageSettings::TPaperSize> kind; };
    // Each length may be off by up to 11 in either direction, and both must fit the same row: 2111
    // − 2100 = 11 matches, while 2112 gives 12 and does not. Fanfold shares A4's width and is told
    // apart by its height.
    const Case cases[] = {
        {2105, 2979, TqzPageSettings::psA4},   // 210.5 × 297.9 mm
        {2112, 2970, std::nullopt},            // 211.2 × 297 mm
        {2111, 2959, TqzPageSettings::psA4},   // both ends of the tolerance included
        {2089, 2981, TqzPageSettings::psA4},
        {2088, 2970, std::nullopt},
        {2100, 3048, TqzPageSettings::psFanfold210x12in},
        {2159, 2794, TqzPageSettings::psLetter},
        {1005, 995, TqzPageSettings::psCustom}, // the custom row takes part
        {2970, 2100, std::nullopt},             // landscape lengths match no portrait row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(TqzPageSettings::FindPaperSize(c.width, c.height), c.kind);
    }
    EXPECT_TRUE(TqzPageSettings::LengthsMatch(100, 111));
    EXPECT_TRUE(TqzPageSettings::LengthsMatch(100, 89));
    EXPECT_FALSE(TqzPageSettings::LengthsMatch(100, 112));
    EXPECT_FALSE(TqzPageSettings::LengthsMatch(100, 88));
}

} // namespace
