/*
 * Describes the paper by its portrait size and derives the oriented and printable sizes on
 * request. Setters that change something end in Changed, and so do edits of the owned margins, so
 * one OnChange handler hears of both.
 */
#include "report/TqzPageSettings.h"

#include "report/ReportTexts.h"

#include <cstdlib>

namespace {

// Indexed by TPaperSize, so the rows must keep the order of the enum, with psCustom last.
const TqzPageSettings::PaperKind paperKinds[] = {
    {2100, 2970, ReportTexts::PaperA4},      {1480, 2100, ReportTexts::PaperA5},
    {2970, 4200, ReportTexts::PaperA3},      {2100, 3048, ReportTexts::PaperFanfold},
    {2159, 2794, ReportTexts::PaperLetter},  {2159, 3556, ReportTexts::PaperLegal},
    {1000, 1000, ReportTexts::PaperCustom},
};

} // namespace

const TqzPageSettings::PaperKind &TqzPageSettings::PaperKindOf(TPaperSize Size)
{
    // A value beyond the enum is clamped to the psCustom row.
    return paperKinds[qBound(0, int(Size), int(psCustom))];
}

bool TqzPageSettings::LengthsMatch(int First, int Second)
{
    return Second >= First - 11 && Second <= First + 11;
}

std::optional<TqzPageSettings::TPaperSize> TqzPageSettings::FindPaperSize(int Width, int Height)
{
    // Sizes are compared as portrait: 2105 by 2975 finds psA4, while 2970 by 2100 finds nothing.
    for (int kind = psA4; kind <= psCustom; ++kind) {
        const PaperKind &row = paperKinds[kind];
        if (LengthsMatch(row.Width, Width) && LengthsMatch(row.Height, Height))
            return TPaperSize(kind);
    }
    return std::nullopt;
}

TqzPageSettings::TqzPageSettings(QObject *parent)
    : QObject(parent)
    , FMargins(new TqzMargins(this))
{
    FMargins->OnChange = [this](QObject *) { Changed(); };
    // Written straight to the fields, so construction notifies nobody.
    FPageWidth = paperKinds[psA4].Width;
    FPageHeight = paperKinds[psA4].Height;
}

void TqzPageSettings::SetPageSize(TPaperSize Value)
{
    if (FPageSize == Value)
        return;
    FPageSize = Value;
    // Switching to psCustom keeps the previous width and height as a starting point.
    if (Value != psCustom) {
        FPageWidth = PaperKindOf(Value).Width;
        FPageHeight = PaperKindOf(Value).Height;
    }
    Changed();
}

void TqzPageSettings::SetPageWidth(int Value)
{
    if (FPageWidth == Value)
        return;
    FPageWidth = Value;
    Changed();
}

void TqzPageSettings::SetPageHeight(int Value)
{
    if (FPageHeight == Value)
        return;
    FPageHeight = Value;
    Changed();
}

void TqzPageSettings::SetOrientation(TPaperOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    Changed();
}

int TqzPageSettings::PaperWidth() const
{
    // The stored size stays portrait; landscape A4 reads as 2970 wide without changing FPageWidth.
    return FOrientation == poLandscape ? FPageHeight : FPageWidth;
}

int TqzPageSettings::PaperHeight() const
{
    return FOrientation == poLandscape ? FPageWidth : FPageHeight;
}

int TqzPageSettings::PrintableWidth() const
{
    // Margins apply to the paper as turned: landscape A4 with 100 left and right leaves 2770.
    // Margins wider than the paper give a negative result.
    return PaperWidth() - FMargins->Left() - FMargins->Right();
}

int TqzPageSettings::PrintableHeight() const
{
    return PaperHeight() - FMargins->Top() - FMargins->Bottom();
}

void TqzPageSettings::Assign(const TqzPageSettings &Source)
{
    FPageSize = Source.FPageSize;
    FPageWidth = Source.FPageWidth;
    FPageHeight = Source.FPageHeight;
    FOrientation = Source.FOrientation;
    // Copies the values into this object's own margins, so their OnChange link to these settings
    // stays in place.
    FMargins->Assign(*Source.FMargins);
}

void TqzPageSettings::Changed()
{
    if (OnChange)
        OnChange(this);
}
