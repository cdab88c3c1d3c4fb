/*
 * Draws an image in the design view, on the page printer and into the direct PDF, at its own size
 * or stretched to the element's box. Design view and printer share the image held in FPicture,
 * whereas the PDF path reads the file again. Autosizing changes the element's own bounds while
 * drawing, so positions and sizes have to be taken after it. The data-bound picture loads its
 * image or an error text in PrepareForPrint, and Print shows the error in place of the image.
 */
#include "report/TqzrCustomPicture.h"

#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "report/PdfDocument.h"
#include "report/PictureLoading.h"
#include "report/ReportDrawing.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDataset.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include <QFileInfo>

namespace {

int RoundedRatio(int Value, int Numerator, int Denominator)
{
    // The product is formed in floating point, so large sizes do not overflow int and the fraction
    // survives until rounding.
    return RoundToEven((long double)Value * Numerator / Denominator);
}

} // namespace

// Keeps the box's top left corner and one of its sides, and derives the other from the image. For
// a 200 x 100 box and a 400 x 300 image, arAdjustHeight gives 200 x 150 and arAdjustWidth 133 x
// 100. The derived side may be longer than the box's.
TRect StretchBox(const TRect &Box, QSize ImageSize, Graphics::TAspectRatio AspectRatio)
{
    TRect box = Box;
    // Also keeps a zero image width or height out of the divisions below.
    if (ImageSize.isEmpty())
        return box;
    // The box's shape alone decides: a wide or square box keeps its height, a tall one its width.
    if (AspectRatio == Graphics::arKeep)
        AspectRatio = Box.Width() >= Box.Height() ? Graphics::arAdjustWidth : Graphics::arAdjustHeight;
    if (AspectRatio == Graphics::arAdjustHeight)
        box.Bottom = box.Top + RoundedRatio(ImageSize.height(), Box.Width(), ImageSize.width());
    else if (AspectRatio == Graphics::arAdjustWidth)
        box.Right = box.Left + RoundedRatio(ImageSize.width(), Box.Height(), ImageSize.height());
    return box;
}

TqzrCustomPicture::TqzrCustomPicture(QObject *owner)
    : TqzrPrintable(owner), FPicture(new TPicture(this))
{
}

// Autosizing and stretching exclude each other, and the one switched on last wins. Switching one
// off does not bring the other back, so both can be off.
void TqzrCustomPicture::SetAutoSizePicture(bool Value)
{
    FAutosizePicture = Value;
    if (Value)
        FStretch = false;
}

void TqzrCustomPicture::SetStretch(bool Value)
{
    FStretch = Value;
    if (Value)
        FAutosizePicture = false;
}

void TqzrCustomPicture::SetFileName(const QString &Value)
{
    // Setting the same name again does not reload the picture, even if the file has changed.
    if (Value == FFileName)
        return;
    FFileName = Value;
    const TqzrForm *form = Form();
    FPicture->SetImage(LoadPictureByName(Value, form ? form->Path : QString(), FPicture->Image()));
}

void TqzrCustomPicture::TakeImageSize(QSize Size)
{
    SetBounds(Left(), Top(), Size.width(), Size.height());
}

void TqzrCustomPicture::Paint(TCanvas &Canvas)
{
    Canvas.Rectangle(0, 0, Width(), Height());
    const QImage &image = FPicture->Image();
    if (!image.isNull()) {
        // Painting can resize the element. The outline above still has the old size, while the
        // corner marks below follow the new one.
        if (FAutosizePicture)
            TakeImageSize(image.size());
        if (FStretch)
            Canvas.StretchDraw(StretchBox({0, 0, Width(), Height()}, image.size(), FAspectRation), image);
        else
            Canvas.Draw(0, 0, image);
    }
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
}

void TqzrCustomPicture::Print(int OfsX, int OfsY)
{
    TqzrPage *page = Page();
    TqzPrinter *printer = Printer();
    TCanvas &canvas = *printer->Canvas();
    auto boxOf = [&] {
        TRect box;
        box.Left = printer->MMToPixH(CheckSidePage(OfsX));
        box.Top = printer->MMToPixV(page->YPos()) + printer->MMToPixV(OfsY + MMTop());
        box.Right = box.Left + printer->MMToPixH(MMWidth());
        box.Bottom = box.Top + printer->MMToPixV(MMHeight());
        return box;
    };
    TRect box = boxOf();
    if (!FError.isEmpty()) {
        canvas.Font()->Assign(*Font());
        canvas.Font()->SetSize(Font()->Size());
        canvas.Brush()->SetStyle(Graphics::bsClear);
        canvas.TextOut(box.Left, box.Top, FError);
        return;
    }
    const QImage &image = FPicture->Image();
    if (image.isNull())
        return;
    if (FAutosizePicture) {
        TakeImageSize(image.size());
        // The first box was computed from the bounds before the resize.
        box = boxOf();
    }
    if (FStretch) {
        box = StretchBox(box, image.size(), FAspectRation);
        canvas.StretchDraw(box, image);
    } else {
        canvas.Draw(box.Left, box.Top, image);
    }
    // Counts from the band's top: a box 90 tenths high at MMTop 10 gives 100. The value replaces
    // whatever another element has set, and an error or a missing image returns before this point.
    if (FAutoSizeBand)
        GetBand()->SetMMAdvanceHeight(printer->PixToMMV(box.Bottom - box.Top) + MMTop());
}

void TqzrCustomPicture::Pdf(int OfsX, int OfsY)
{
    // Only a file named as given: the direct path does not look beside the
    // layout, nor on the web, nor at embedded or data-field images.
    const QString path = StoredPath(FFileName);
    if (FFileName.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QImage image = ReadPictureFile(path);
    if (image.isNull())
        return;
    if (FAutosizePicture)
        TakeImageSize(image.size());
    TqzrPage *page = Page();
    // Measured from the paper's edge by the page's own settings, as the
    // direct path lays out its pages.
    const int x = MMToPoints(page->PageSettings()->Margins()->Left() + MMLeft() + OfsX);
    const int y = MMToPoints(page->YPos()) + MMToPoints(OfsY + MMTop());
    // The element's full size is passed on; FStretch and the aspect setting play no part here.
    page->Report()->PdfDoc()->ShowImage(image, x, y, MMToPoints(MMWidth()), MMToPoints(MMHeight()));
}

void TqzrDBPicture::Prepare()
{
    FTable = DatasetOrNull(FDataset);
}

void TqzrDBPicture::PrepareForPrint()
{
    // Error and image are cleared first, so a record that fails to load, or a missing dataset,
    // does not print the previous record's picture.
    SetError(QString());
    Picture()->Clear();
    if (!FTable)
        return;
    try {
        QImage image;
        FTable->GetPicture(image, FDataField);
        Picture()->SetImage(image);
    } catch (const Exception &error) {
        SetError(error.message());
    } catch (const std::exception &error) {
        SetError(QString::fromUtf8(error.what()));
    }
}
