/*
 * Evaluates an expression into the text of a barcode and draws the symbol on screen or printer.
 * Prepare attaches and compiles the expression, PrepareForPrint refreshes the text for each
 * record, and Print only draws what it finds there. Both views go through DrawInto, which sets up
 * the shared barcode object anew each time.
 */
#include "report/TqzrBarcode.h"

#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNNodes.h"
#include "core/support/Exception.h"
#include "report/ReportDrawing.h"
#include "report/ReportRoutines.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

namespace {

// The value of an expression as the barcode's text; a failure gives its
// message.
QString ValueText(TqzRPNExpr &Expression)
{
    try {
        return Expression.GetValue().toText();
    } catch (const Exception &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

TqzrBarcode::TqzrBarcode(QObject *owner)
    : TqzrPrintable(owner), FExpression(std::make_unique<TqzRPNExpr>())
{
}

TqzrBarcode::~TqzrBarcode() = default;

QString TqzrBarcode::Code() const
{
    return FExpression->Expression();
}

void TqzrBarcode::SetCode(const QString &Value)
{
    // Setting the same expression again keeps the current text and compiles nothing.
    if (Value == FExpression->Expression())
        return;
    FExpression->SetExpression(Value);
    // Without an environment, as before Prepare, the expression is only stored.
    if (!FExpression->Environment())
        return;
    try {
        FExpression->Prepare();
        FBarcode.Text = FExpression->GetValue().toText();
    } catch (const std::exception &) {
        FBarcode.Text.clear();
    }
}

void TqzrBarcode::Prepare()
{
    FBarcode.Text.clear();
    // The environment has to be attached before compiling, which resolves names in it.
    Page()->Report()->AttachExpression(*FExpression);
    FExpression->Prepare();
    RegisterSummaryFields(*FExpression);
}

void TqzrBarcode::PrepareForPrint()
{
    FBarcode.Text = ValueText(*FExpression);
}

void TqzrBarcode::Paint(TCanvas &Canvas)
{
    const QRect client(0, 0, Width(), Height());
    Canvas.Pen()->SetStyle(Graphics::psClear);
    Canvas.Brush()->SetStyle(Graphics::bsSolid);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.FillRect({0, 0, Width(), Height()});
    Canvas.Font()->Assign(*Font());
    // The sample is lent to the barcode for this drawing only; left in place, it would be taken
    // for a real value by BarcodeText and Print.
    const bool sample = FBarcode.Text.isEmpty();
    if (sample)
        FBarcode.Text = ReportTexts::BarcodeSample;
    DrawInto(Canvas, client, ScreenPixelsPerInch());
    if (sample)
        FBarcode.Text.clear();
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
}

void TqzrBarcode::Print(int OfsX, int OfsY)
{
    TqzrPage *page = Page();
    TqzPrinter *printer = Printer();
    TCanvas &canvas = *printer->Canvas();
    canvas.Font()->Assign(*Font());
    canvas.Font()->SetSize(Font()->Size());
    const int left = printer->MMToPixH(CheckSidePage(OfsX));
    // Page position and offset are converted to pixels separately and then added, so the sum can
    // differ by rounding from converting them together.
    const int top = printer->MMToPixV(page->YPos()) + printer->MMToPixV(OfsY + MMTop());
    const QRect box(left, top, printer->MMToPixH(MMWidth()), printer->MMToPixV(MMHeight()));
    canvas.Pen()->SetStyle(Graphics::psClear);
    canvas.Brush()->SetStyle(Graphics::bsSolid);
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
    // The white box is already filled here, so an empty value still covers what lies beneath.
    if (FBarcode.Text.isEmpty())
        return;
    DrawInto(canvas, box, printer->PixelsPerInchX());
}

void TqzrBarcode::DrawInto(TCanvas &Canvas, const QRect &Box, int PixelsPerInch)
{
    FBarcode.Rect = Box;
    FBarcode.Font = Canvas.Font()->toQFont();
    FBarcode.FontColor = Canvas.Font()->Color().toQColor();
    // A Modul of 2 on a 600 dpi printer with a 96 dpi screen gives 2 * 600 / 96 = 12.5 pixels; the
    // cast to double keeps the half.
    FBarcode.ModuleWidth = double(FModul) * PixelsPerInch / ScreenPixelsPerInch();
    FBarcode.DrawBarcode(*Canvas.Painter());
}
