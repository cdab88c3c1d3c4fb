#pragma once

#include "report/ReportTypes.h"
#include "report/TBrush.h"
#include "report/TPen.h"
#include "report/TRect.h"
#include "report/TqzrControl.h"
#include "report/TqzrFont.h"

#include <QString>

class ScriptEngine;
class TqzrCustomBand;
class TqzrPage;
class TqzrReport;

// Base of the printable elements of a band. A band drives its elements
// through these operations; each does nothing here, and the element
// classes override what they need. OnPrint and OnPrinted name report
// script procedures run with the element as sender.
//
// The geometry is kept in tenths of a millimetre (MMLeft, MMTop, MMWidth,
// MMHeight); the pixel values follow them at screen resolution. Moving or
// sizing by pixels writes back into the tenths only outside reading and
// outside the tenths' own setters, so pixel rounding never changes a
// stored length.
class TqzrPrintable : public TqzrControl
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString OnPrint READ OnPrint WRITE SetOnPrint)
    Q_PROPERTY(QString OnPrinted READ OnPrinted WRITE SetOnPrinted)
    Q_PROPERTY(int Left READ Left WRITE SetLeft STORED false)
    Q_PROPERTY(int Top READ Top WRITE SetTop STORED false)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(int MMLeft READ MMLeft WRITE SetMMLeft)
    Q_PROPERTY(int MMTop READ MMTop WRITE SetMMTop)
    Q_PROPERTY(int MMWidth READ MMWidth WRITE SetMMWidth)
    Q_PROPERTY(int MMHeight READ MMHeight WRITE SetMMHeight)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool AlignToBandBottom READ AlignToBandBottom WRITE SetAlignToBandBottom)
    Q_PROPERTY(ReportTypes::TFrameBorder Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(TqzrFont *Font READ Font CONSTANT)
    Q_PROPERTY(TBrush *Brush READ Brush CONSTANT)
    Q_PROPERTY(TPen *Pen READ Pen CONSTANT)

public:
    explicit TqzrPrintable(QObject *owner = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    QString OnPrint() const { return FOnPrint; }
    void SetOnPrint(const QString &Value) { FOnPrint = Value; }
    QString OnPrinted() const { return FOnPrinted; }
    void SetOnPrinted(const QString &Value) { FOnPrinted = Value; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Moves the control in pixels; changed values go into the tenths unless
    // the layout is being read or a tenths setter is at work.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    int MMLeft() const { return FMMLeft; }
    int MMTop() const { return FMMTop; }
    int MMWidth() const { return FMMWidth; }
    int MMHeight() const { return FMMHeight; }
    void SetMMLeft(int Value);
    void SetMMTop(int Value);
    void SetMMWidth(int Value);
    void SetMMHeight(int Value);

    int TabOrder() const { return FTabOrder; }
    // Negative values are ignored; on a band the element moves to that
    // place of the band's tab order and the band's elements are numbered
    // again; past the end it becomes the last.
    void SetTabOrder(int Value);
    bool AlignToBandBottom() const { return FAlignToBandBottom; }
    void SetAlignToBandBottom(bool Value) { FAlignToBandBottom = Value; }
    ReportTypes::TFrameBorder Frame() const { return FFrame; }
    void SetFrame(ReportTypes::TFrameBorder Value) { FFrame = Value; }
    TqzrFont *Font() const { return FFont; }
    TBrush *Brush() const { return FBrush; }
    TPen *Pen() const { return FPen; }

    // Renames the element: it must be on a band, and the report of its
    // page (when there is one) must accept the name; else it raises and the
    // name stays. The hint shows the name.
    void SetName(const QString &Value);
    QString Hint() const { return FHint; }

    // True for an element that holds elements of its own: a click with a
    // class pending in the designer creates one inside it.
    virtual bool AcceptsControls() const { return false; }

    // Once per run, before any record.
    virtual void Prepare() {}
    // Makes the element a global of the report script under its name.
    virtual void ScriptRegister(ScriptEngine &Script);
    virtual void ScriptBind(ScriptEngine &) {}
    // Run the procedures named by OnPrint and OnPrinted.
    virtual void DoOnPrint();
    virtual void DoOnPrinted();
    // The per-record step of an element in a band's notify list.
    virtual void DoAggregate() {}
    // After every element's DoOnPrint, before any element prints.
    virtual void PrepareForPrint() {}
    // True when the last pass left something for the next page.
    virtual bool HasMore() const { return false; }
    virtual void Print(int, int) {}
    virtual void Pdf(int, int) {}

    // The band that holds the element; nullptr outside one.
    TqzrCustomBand *Band() const;
    // The band that holds the element; raises "Control <name> is not on a
    // band." outside one.
    TqzrCustomBand *GetBand() const;
    // The report the element prints for; nullptr outside a run.
    TqzrReport *Report() const;
    // The lowest position (tenths) the element may print to on the current
    // page: the printable area's bottom less the every-page footers.
    int MaxY() const;
    // Selects the side page the element's left edge falls on and answers
    // that edge within the side page (tenths).
    int CheckSidePage(int OfsX) const;

protected:
    // An element made on a band (not while reading) goes last in its tab
    // order.
    void TakeLastTabOrder();

    // The element's frame edges on the page printer's canvas (printer
    // pixels), in the element's pen.
    void PrintFrame(const TRect &Rect) const;
    // The element's page printer; raises outside a band.
    class TqzPrinter *Printer() const;
    TqzrPage *Page() const;
    // The report dataset of that name for a data-bound element; nullptr for
    // an empty name or one the report does not know (the element then keeps
    // or prints what it does without its dataset, no error).
    class TqzrDataset *DatasetOrNull(const QString &Name) const;
    // Registers the element with the band of every dataset that a summary
    // function or data field of the prepared Expression names before its
    // first ".", so that the band aggregates the element per record.
    void RegisterSummaryFields(const class TqzRPNExpr &Expression);

private:
    void RunEvent(const QString &Procedure);
    void SetMM(int &Field, int Value);

    bool FEnabled = true;
    QString FOnPrint;
    QString FOnPrinted;
    QString FHint;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FMMLeft = 0;
    int FMMTop = 0;
    int FMMWidth = 0;
    int FMMHeight = 0;
    int FTabOrder = -1;
    bool FAlignToBandBottom = false;
    ReportTypes::TFrameBorder FFrame;
    TqzrFont *FFont;
    TBrush *FBrush;
    TPen *FPen;
    // Set while a tenths setter sets the pixel value.
    bool FMMChanging = false;
};
