/*
 * Turns the stored lines into a QTextDocument and prints it slice by slice. PrepareForPrint builds
 * the document and resets the position; each Print pass lays it out for the printer, draws what
 * fits, then either remembers where to resume or drops the document, and HasMore reads that state.
 * So PrepareForPrint must run before the first pass of each print. The data-bound element only
 * replaces the lines first and then follows the same path.
 */
#include "report/TqzrCustomRich.h"

#include "core/files/StoredPath.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/richtext/RtfReader.h"
#include "report/ReportDrawing.h"
#include "report/ReportTexts.h"
#include "report/RichTextSlices.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Rich text is bytes. Lines read from a field or an RTF file hold one
// character per byte; other text (written in a layout, say) is taken as
// UTF-8.
bool IsByteText(const QString &Text)
{
    return std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QByteArray RichTextBytes(const QString &Text)
{
    // One character above 0xFF sends the whole text to UTF-8, because Latin-1 cannot hold it.
    // Otherwise each character goes back to the single byte it stands for.
    return IsByteText(Text) ? Text.toLatin1() : Text.toUtf8();
}

// The element's font in points, so that text without a font of its own
// takes the device's resolution.
QFont DocumentFont(const TFont &Font)
{
    QFont font(Font.Name());
    font.setPointSize(Font.Size());
    font.setBold(Font.Style().testFlag(Graphics::fsBold));
    font.setItalic(Font.Style().testFlag(Graphics::fsItalic));
    font.setUnderline(Font.Style().testFlag(Graphics::fsUnderline));
    font.setStrikeOut(Font.Style().testFlag(Graphics::fsStrikeOut));
    return font;
}

QStringList SplitLines(QString Text)
{
    // One final line end is dropped before splitting, so "a\r\nb\r\n" gives two lines without a
    // third empty one, while "a\n\n" keeps its blank second line. The pattern tries \r\n first, or
    // such a pair would count as two line ends.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    if (Text.endsWith(u'\n') || Text.endsWith(u'\r'))
        Text.chop(Text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    return Text.isEmpty() ? QStringList() : Text.split(lineEnd);
}

} // namespace

TqzrCustomRich::TqzrCustomRich(QObject *owner)
    : TqzrPrintable(owner)
{
}

TqzrCustomRich::~TqzrCustomRich() = default;

void TqzrCustomRich::SetLines(const QStringList &Value)
{
    FLines = Value;
    FPlainText = false;
}

void TqzrCustomRich::SetPlainLines(const QStringList &Value)
{
    FLines = Value;
    FPlainText = true;
}

void TqzrCustomRich::LoadFromFile(const QString &s)
{
    QFile file(StoredPath(s));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ReportTexts::CannotOpenFile.arg(s, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Latin-1 maps every byte to one character, which lets RichTextBytes restore each RTF line's
    // bytes when the document is built.
    SetLines(SplitLines(LooksLikeRtf(bytes) ? QString::fromLatin1(bytes) : CodePage::decode(bytes)));
}

void TqzrCustomRich::LoadDocument(QTextDocument &Document) const
{
    Document.setUndoRedoEnabled(false);
    Document.clear();
    Document.setDefaultFont(DocumentFont(*Font()));
    const QString text = FLines.join(u'\n');
    if (FPlainText) {
        Document.setPlainText(text);
        return;
    }
    const QByteArray bytes = RichTextBytes(FLines.join(QStringLiteral("\r\n")));
    if (LooksLikeRtf(bytes)) {
        ReadRtf(bytes, Document);
        return;
    }
    // Other bytes are text as a file holds it.
    Document.setPlainText(IsByteText(text) ? CodePage::decode(text.toLatin1()) : text);
}

void TqzrCustomRich::Paint(TCanvas &Canvas)
{
    Canvas.Brush()->Assign(*Brush());
    const TRect client{0, 0, Width(), Height()};
    Canvas.FillRect(client);
    QTextDocument document;
    LoadDocument(document);
    RichTextSlices::ScaleIndents(document, Canvas.Painter()->device()->logicalDpiX() / 96.0);
    QPainter &painter = *Canvas.Painter();
    const RichTextSlices slices(document, painter.device(), Width());
    painter.save();
    painter.setClipRect(QRect(0, 0, Width(), Height()), Qt::IntersectClip);
    slices.Draw(painter, QPointF(0, 0), slices.Fit(0, Height(), false));
    painter.restore();
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
    DrawFrame(Canvas, client, Frame(), *Pen());
}

void TqzrCustomRich::PrepareForPrint()
{
    FLeftText = std::make_unique<QTextDocument>();
    LoadDocument(*FLeftText);
    FLeftFrom = 0;
    FLeftScale = 1;
    FPrintedOnce = false;
}

bool TqzrCustomRich::HasMore() const
{
    return FAutoSizeBand && FLeftText;
}

void TqzrCustomRich::Print(int OfsX, int OfsY)
{
    TqzPrinter *printer = Printer();
    TRect box;
    box.Left = printer->MMToPixH(CheckSidePage(OfsX));
    box.Top = printer->MMToPixV(Page()->YPos()) + printer->MMToPixV(OfsY + MMTop());
    box.Right = box.Left + printer->MMToPixH(MMWidth());
    // MaxY is a position on the page, so it converts as it is, while a fixed height has to be
    // added to the top.
    box.Bottom = FAutoSizeBand ? printer->MMToPixV(MaxY()) : box.Top + printer->MMToPixV(MMHeight());

    // A pass that follows another starts on a fresh page: it takes at
    // least one line, so text taller than a page cannot break pages for
    // ever.
    const bool moveOn = FPrintedOnce;
    FPrintedOnce = true;
    RichTextSlices::Slice slice;
    if (FLeftText) {
        QPainter &painter = *printer->Canvas()->Painter();
        // The indents start out for 96 dpi, so a 600 dpi printer needs 6.25. FLeftScale holds what
        // is already applied: a second pass at 600 dpi scales nothing, and a change to 300 dpi
        // applies 3.125 / 6.25 = 0.5. Applying the full factor on each pass would compound it.
        const qreal scale = painter.device()->logicalDpiX() / 96.0;
        if (scale != FLeftScale) {
            RichTextSlices::ScaleIndents(*FLeftText, scale / FLeftScale);
            FLeftScale = scale;
        }
        const RichTextSlices slices(*FLeftText, painter.device(), box.Right - box.Left);
        // An element starting below MaxY has its bottom above its top; the available height is
        // then 0, not negative.
        slice = slices.Fit(FLeftFrom, std::max(0, box.Bottom - box.Top), moveOn);
        slices.Draw(painter, QPointF(box.Left, box.Top), slice);
    }
    if (FAutoSizeBand && !slice.Complete) {
        // FLeftText stays alive on this path, which keeps HasMore true, and the band keeps its
        // height until the last slice is known.
        FLeftFrom = slice.Next;
        PrintFrame(box);
        return;
    }
    FLeftText.reset();
    if (!FAutoSizeBand) {
        PrintFrame(box);
        return;
    }
    box.Bottom = box.Top + slice.Height;
    PrintFrame(box);
    ResizeBand(printer->PixToMMV(box.Bottom));
}

void TqzrCustomRich::ResizeBand(int BottomMM)
{
    TqzrCustomBand *band = GetBand();
    const int height = BottomMM - Page()->YPos();
    // An advance height still equal to the band's own height counts as untouched, so the text may
    // shrink or grow it; otherwise it only grows. In a band of 20, texts ending at 12, 15 and 10
    // set it to 12, then to 15, and leave it at 15.
    if (band->MMAdvanceHeight() == band->MMHeight() || height > band->MMAdvanceHeight())
        band->SetMMAdvanceHeight(height);
}

void TqzrDBRich::Prepare()
{
    FTable = DatasetOrNull(FDataset);
}

void TqzrDBRich::PrepareForPrint()
{
    if (FTable) {
        try {
            QStringList lines;
            FTable->GetRTF(lines, FDataField);
            SetLines(lines);
        } catch (const Exception &error) {
            SetPlainLines({error.message()});
        } catch (const std::exception &error) {
            SetPlainLines({QString::fromUtf8(error.what())});
        }
    }
    // Has to come last, since it builds the document from the lines set above.
    TqzrRich::PrepareForPrint();
}
