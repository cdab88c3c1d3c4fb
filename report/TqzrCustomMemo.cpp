/*
 * Wraps plain text to an element's width and prints it line by line. PrepareForPrint copies FLines
 * into FLeftLines; Print wraps that working copy in place and takes lines off its front as it
 * draws. With AutoSizeBand, lines that do not fit the page stay there, so HasMore answers true and
 * another Print without a new PrepareForPrint continues the text. The data-bound memo first fills
 * FLines from its dataset, then follows the same path.
 */
#include "report/TqzrCustomMemo.h"

#include "core/support/Exception.h"
#include "core/support/StringUtils.h"
#include "report/ReportDrawing.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDBText.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include <cmath>
#include <memory>

namespace {

// The wrap asks for the widths of ever longer starts of one line, each a
// word longer than the last: measuring only the added part keeps a long
// line from being measured again from its start for every word. The added
// part begins at a blank or tab, where the text has no kerning to lose.
TextMeasure IncrementalMeasure(const TCanvas &Canvas)
{
    struct Last
    {
        QString text;
        int width = 0;
    };
    // Shared, so that copies of the returned function go on from the same last text. After "one",
    // the text "one two" measures just " two". The widths hold for the canvas font at that time,
    // so a font change needs a new measurer.
    auto last = std::make_shared<Last>();
    return [&Canvas, last](const QString &Text) {
        if (!last->text.isEmpty() && Text.size() > last->text.size() && Text.startsWith(last->text))
            last->width += Canvas.TextWidth(Text.mid(last->text.size()));
        else
            last->width = Canvas.TextWidth(Text);
        last->text = Text;
        return last->width;
    };
}

} // namespace

TqzrCustomMemo::TqzrCustomMemo(QObject *owner)
    : TqzrPrintable(owner)
{
}

// Measures with the font now on the printer's canvas, so Print assigns the element's font first.
// Spacing counts in tenths of the text height: 40 pixels with spacing 1 give 44.
int TqzrCustomMemo::LineHeight() const
{
    const int h = Printer()->Canvas()->TextHeight(QStringLiteral("Wj"));
    return h + int(std::lround(h * FLineSpacing / 10.0));
}

int TqzrCustomMemo::MMLineHeight() const
{
    return Printer()->PixToMMV(LineHeight());
}

unsigned TqzrCustomMemo::LineFlags() const
{
    using namespace DrawTextFormat;
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    // Justified text gets no flag: DrawLine handles it separately, and Paint shows it
    // left-aligned.
    if (FAlignment == ReportTypes::taRightJustify)
        flags |= DT_RIGHT;
    else if (FAlignment == ReportTypes::taCenter)
        flags |= DT_CENTER;
    return flags;
}

void TqzrCustomMemo::Paint(TCanvas &Canvas)
{
    Canvas.Font()->Assign(*Font());
    Canvas.Brush()->Assign(*Brush());
    TRect client{0, 0, Width(), Height()};
    Canvas.FillRect(client);
    Canvas.DrawText(FLines.join(QStringLiteral("\r\n")), client, LineFlags());
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
    DrawFrame(Canvas, {0, 0, Width(), Height()}, Frame(), *Pen());
}

void TqzrCustomMemo::PrepareForPrint()
{
    FLeftLines = FLines;
}

bool TqzrCustomMemo::HasMore() const
{
    return FAutoSizeBand && !FLeftLines.isEmpty();
}

void TqzrCustomMemo::DrawLine(TCanvas &Canvas, const QString &Line, const TRect &Rect) const
{
    TRect rect = Rect;
    if (FAlignment == ReportTypes::taJustify)
        DrawJustified(Canvas, Line, rect);
    else
        Canvas.DrawText(Line, rect, LineFlags());
}

void TqzrCustomMemo::Print(int OfsX, int OfsY)
{
    TqzPrinter *printer = Printer();
    TCanvas &canvas = *printer->Canvas();
    canvas.Font()->Assign(*Font());
    canvas.Font()->SetSize(Font()->Size());
    canvas.Pen()->SetStyle(Graphics::psClear);
    canvas.Brush()->Assign(*Brush());
    const int h = LineHeight();

    const int width = printer->MMToPixH(MMWidth());
    WordWrapStrings(FLeftLines, IncrementalMeasure(canvas), width);

    TRect box;
    box.Left = printer->MMToPixH(CheckSidePage(OfsX));
    box.Top = printer->MMToPixV(Page()->YPos()) + printer->MMToPixV(OfsY + MMTop());
    box.Right = box.Left + width;
    box.Bottom = box.Top + printer->MMToPixV(MMHeight());

    if (FAutoSizeBand) {
        PrintAutoSize(canvas, box, h);
        return;
    }
    // A line that ends exactly on the box's bottom is left out: a 100-pixel box takes three
    // 25-pixel lines.
    for (int top = box.Top; !FLeftLines.isEmpty() && top + h < box.Bottom; top += h)
        DrawLine(canvas, FLeftLines.takeFirst(), {box.Left, top, box.Right, top + h});
    FLeftLines.clear();
    PrintFrame(box);
}

void TqzrCustomMemo::PrintAutoSize(TCanvas &Canvas, TRect Box, int LineHeight)
{
    TqzPrinter *printer = Printer();
    const bool hadLines = !FLeftLines.isEmpty();
    const int maxY = MaxY();
    int drawn = 0;
    while (!FLeftLines.isEmpty()) {
        const int top = Box.Top + drawn * LineHeight;
        const TRect line{Box.Left, top, Box.Right, top + LineHeight};
        // The page is full: the frame runs to the end of the printable area, the undrawn lines are
        // kept, and the band's advance height is not touched.
        if (printer->PixToMMV(line.Bottom) > maxY) {
            const TqzPageSettings *settings = printer->PageSettings();
            Box.Bottom = printer->MMToPixV(settings->PrintableHeight() + settings->Margins()->Top());
            PrintFrame(Box);
            return;
        }
        DrawLine(Canvas, FLeftLines.takeFirst(), line);
        ++drawn;
    }
    const int yPos = Page()->YPos();
    const int y = drawn * LineHeight + printer->MMToPixV(AutoSizeBandOffset())
                  + int(std::lround(FLineSpacing * LineHeight / 10.0));
    int grown = 0;
    int limit = 0;
    // Here limit is a position on the page and grown a band height. Leaving rounding aside, text
    // 80 tenths high at MMTop 10 and yPos 500 gives limit 580 and grown 90.
    if (hadLines) {
        Box.Bottom = Box.Top + y;
        limit = printer->PixToMMV(printer->MMToPixV(yPos) + y);
        grown = limit + MMTop() - yPos;
    } else if (GetBand()->Printables().size() == 1) {
        // An empty memo alone in its band passes height 0, so the band can close up. Beside other
        // elements it leaves the band's height alone and prints its frame at full size.
        limit = printer->PixToMMV(Box.Bottom);
    } else {
        PrintFrame(Box);
        return;
    }
    if (grown > 0)
        PrintFrame(Box);
    ResizeBand(grown, limit - yPos);
}

void TqzrCustomMemo::ResizeBand(int Height, int Limit)
{
    TqzrCustomBand *band = GetBand();
    // A band still at its layout height takes the new value, even a smaller one; after that, Limit
    // has to exceed the current advance height.
    if (band->MMAdvanceHeight() == band->MMHeight() || Limit > band->MMAdvanceHeight())
        band->SetMMAdvanceHeight(Height);
}

void TqzrDBMemo::Prepare()
{
    FTable = DatasetOrNull(FDataset);
}

void TqzrDBMemo::PrepareForPrint()
{
    if (FTable) {
        try {
            QString text = FTable->DisplayText(FDataField, QString());
            if (FEncoding == ReportTypes::enUTF8)
                text = RepairUtf8(text);
            SetLines({text});
        } catch (const Exception &error) {
            SetLines({error.message()});
        } catch (const std::exception &error) {
            SetLines({QString::fromUtf8(error.what())});
        }
    }
    // Must come last, because it copies the lines set above into the ones to be printed.
    TqzrCustomMemo::PrepareForPrint();
}
