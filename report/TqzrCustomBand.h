#pragma once

#include "report/ReportTypes.h"
#include "report/TBrush.h"
#include "report/TPen.h"
#include "report/TqzrControl.h"

#include <QList>
#include <QString>

class ScriptEngine;
class TqzrDataset;
class TqzrPage;
class TqzrPrintable;
class TqzrReport;

// A horizontal strip of a report page: a leaf band holds elements, a
// container band holds bands. This is the band as the layout stores it;
// its print loops belong to the report run.
//
// Height is in screen pixels and derives from MMHeight (tenths of a
// millimetre); it is never stored. Top is the band's place among its
// siblings (the print order), in the pixels the layout was written with.
class TqzrCustomBand : public TqzrControl
{
    Q_OBJECT
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(int MMHeight READ MMHeight WRITE SetMMHeight)
    Q_PROPERTY(TBrush *Brush READ Brush CONSTANT)
    Q_PROPERTY(TPen *Pen READ Pen CONSTANT)
    Q_PROPERTY(ReportTypes::TSortOrder Sort READ Sort WRITE SetSort)
    Q_PROPERTY(TBandType BandType READ BandType WRITE SetBandType)
    Q_PROPERTY(bool ZeroHeight READ ZeroHeight WRITE SetZeroHeight)
    Q_PROPERTY(quint16 Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(ReportTypes::TFrameBorder Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(bool PrintOnEveryPage READ PrintOnEveryPage WRITE SetPrintOnEveryPage)
    Q_PROPERTY(bool AlignToBottom READ AlignToBottom WRITE SetAlignToBottom)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)
    Q_PROPERTY(bool BreakPage READ BreakPage WRITE SetBreakPage)
    Q_PROPERTY(quint16 FirstLabel READ FirstLabel WRITE SetFirstLabel)
    Q_PROPERTY(bool FirstLabelQuestion READ FirstLabelQuestion WRITE SetFirstLabelQuestion)
    Q_PROPERTY(bool Collapsed READ Collapsed WRITE SetCollapsed)
    Q_PROPERTY(QString OnBeforePrint READ OnBeforePrint WRITE SetOnBeforePrint)
    Q_PROPERTY(QString OnPrint READ OnPrint WRITE SetOnPrint)
    Q_PROPERTY(QString OnPrinted READ OnPrinted WRITE SetOnPrinted)

public:
    enum TBandType : quint8 { btOnce, btLoop, btHeader, btFooter, btGroup, btGroupBase, btConditionalLoop };
    Q_ENUM(TBandType)

    // The height a collapsed band shows in the design view.
    static constexpr int CollapsedHeight = 40;

    explicit TqzrCustomBand(QObject *owner = nullptr);

    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    int Height() const { return FHeight; }
    // Sizing the band (not while its layout is read, nor while collapsed)
    // sets MMHeight from the pixels.
    void SetHeight(int Value);
    int MMHeight() const { return FMMHeight; }
    // Sets the pixel height from the tenths (unless collapsed).
    void SetMMHeight(int Value);
    TBrush *Brush() const { return FBrush; }
    void SetBrush(const TBrush &Value) { FBrush->Assign(Value); }
    TPen *Pen() const { return FPen; }
    void SetPen(const TPen &Value) { FPen->Assign(Value); }
    ReportTypes::TSortOrder Sort() const { return FSort; }
    void SetSort(ReportTypes::TSortOrder Value) { FSort = Value; }
    TBandType BandType() const { return FBandType; }
    void SetBandType(TBandType Value) { FBandType = Value; }
    bool ZeroHeight() const { return FZeroHeight; }
    void SetZeroHeight(bool Value) { FZeroHeight = Value; }
    quint16 Columns() const { return FColumns; }
    // 0 is not accepted: the band keeps its columns.
    void SetColumns(quint16 Value);
    ReportTypes::TFrameBorder Frame() const { return FFrame; }
    void SetFrame(ReportTypes::TFrameBorder Value) { FFrame = Value; }
    bool PrintOnEveryPage() const { return FPrintOnEveryPage; }
    void SetPrintOnEveryPage(bool Value) { FPrintOnEveryPage = Value; }
    bool AlignToBottom() const { return FAlignToBottom; }
    void SetAlignToBottom(bool Value) { FAlignToBottom = Value; }
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }
    bool BreakPage() const { return FBreakPage; }
    void SetBreakPage(bool Value) { FBreakPage = Value; }
    quint16 FirstLabel() const { return FFirstLabel; }
    void SetFirstLabel(quint16 Value) { FFirstLabel = Value; }
    bool FirstLabelQuestion() const { return FFirstLabelQuestion; }
    void SetFirstLabelQuestion(bool Value) { FFirstLabelQuestion = Value; }
    bool Collapsed() const { return FCollapsed; }
    // Collapsing shows the band CollapsedHeight pixels high; expanding
    // restores the height from MMHeight.
    void SetCollapsed(bool Value);
    QString OnBeforePrint() const { return FOnBeforePrint; }
    void SetOnBeforePrint(const QString &Value) { FOnBeforePrint = Value; }
    QString OnPrint() const { return FOnPrint; }
    void SetOnPrint(const QString &Value) { FOnPrint = Value; }
    QString OnPrinted() const { return FOnPrinted; }
    void SetOnPrinted(const QString &Value) { FOnPrinted = Value; }

    // Run state, kept by the report run.
    bool SubBands() const { return FSubBands; }
    int PrintedCount() const { return FPrintedCount; }
    int MMAdvanceHeight() const { return FMMAdvanceHeight; }
    void SetMMAdvanceHeight(int Value) { FMMAdvanceHeight = Value; }
    int DetailNum() const { return FDetailNum; }

    // 1 for a band on the page, the holding band's level + 1 inside a band,
    // else 0.
    int Level() const;
    // The page that holds the band, searching up the controls; raises
    // "<name> is not on a page." when there is none.
    TqzrPage *GetPage() const;

    // --- the run ---
    // Sub-bands by Top (header and footer taken out) or elements in Sort
    // order, recursively.
    void BuildStructure();
    // Per run: counters reset, elements and sub-bands prepared.
    virtual void Prepare();
    // The layout rules of group and group-base bands; raises on a breach.
    virtual void Check();
    virtual void ScriptRegister(ScriptEngine &Script);
    virtual void ScriptBind(ScriptEngine &) {}
    // The print loops of the band's type on the page printer and into the
    // direct PDF document.
    virtual void RunPrint(int OfsX, int OfsY);
    virtual void RunPdf(int OfsX, int OfsY);
    virtual void DoOnPrinted();
    // The entries the page and container bands print a band through.
    void PrintBand(int OfsX, int OfsY);
    void PdfBand(int OfsX, int OfsY);
    // Runs OnPrint; answers Enabled.
    bool DoOnPrint();
    // Moves the page's print position down by MMAdvanceHeight (unless
    // ZeroHeight).
    void Advance();
    // MMHeight of a leaf; the sum over the sub-bands of a container.
    int TotalHeight() const;
    bool MaxPagesReached() const;

    const QList<TqzrCustomBand *> &SubBandList() const { return FSubBandList; }
    const QList<TqzrPrintable *> &Printables() const { return FPrintables; }
    TqzrCustomBand *HeaderBand() const { return FHeaderBand; }
    TqzrCustomBand *FooterBand() const { return FFooterBand; }
    // Elements that accumulate before every record of this band.
    const QList<TqzrPrintable *> &NotifyList() const { return FNotifyList; }
    void AddToNotifyList(TqzrPrintable *Element);
    // True when the band or a band holding it is an every-page footer.
    bool InEveryPageFooter() const;

protected:
    enum class Path { Printer, Pdf };
    TqzrReport *RunReport() const;
    TqzrDataset *RunDataset() const;
    // The page-break decision before a record; makes the break.
    void CheckNewPage(int OfsY, Path Output);
    bool NeedsNewPage(int OfsY) const;
    // One record: header, sub-bands and footer of a container; the element
    // passes of a leaf.
    void PrintContents(int OfsX, int OfsY, Path Output);
    void PrintEntry(TqzrCustomBand *Band, int OfsX, int OfsY, Path Output);
    void NotifyElements();
    void DrawBackground();
    void DrawBandFrame(int BottomMM);
    void DrawBandFramePdf();
    // The group key of the band; empty when it has no group expression.
    virtual QString GroupKey() { return QString(); }
    virtual bool HasGroupExpr() const { return false; }
    // Moves the dataset on; the report counts the moves.
    void NextRecord(TqzrDataset *Dataset);
    void Run(int OfsX, int OfsY, Path Output);
    void RunContainer(int OfsX, int OfsY, Path Output);
    void RunLeaf(int OfsX, int OfsY, Path Output);
    void RunLeafRows(int OfsX, int OfsY, Path Output, bool Grouped);
    int FirstLabelStep();
    void AlignFooter(int Height);

    bool FSubBands = false;
    int FPrintedCount = 0;
    int FMMAdvanceHeight = 0;
    int FDetailNum = 0;

private:
    int FTop = 0;
    bool FEnabled = true;
    int FHeight = 0;
    int FMMHeight = 0;
    TBrush *FBrush;
    TPen *FPen;
    ReportTypes::TSortOrder FSort = ReportTypes::soTopLeft;
    TBandType FBandType = btOnce;
    bool FZeroHeight = false;
    quint16 FColumns = 1;
    ReportTypes::TFrameBorder FFrame;
    bool FPrintOnEveryPage = false;
    bool FAlignToBottom = false;
    QString FDataset;
    bool FBreakPage = false;
    quint16 FFirstLabel = 0;
    bool FFirstLabelQuestion = false;
    bool FCollapsed = false;
    QString FOnBeforePrint;
    QString FOnPrint;
    QString FOnPrinted;
    // Set while SetMMHeight sets the pixel height.
    bool FMMChanging = false;

    QList<TqzrCustomBand *> FSubBandList;
    QList<TqzrPrintable *> FPrintables;
    QList<TqzrPrintable *> FNotifyList;
    TqzrCustomBand *FHeaderBand = nullptr;
    TqzrCustomBand *FFooterBand = nullptr;
    bool FFirstLabelQuestionAsked = false;
};
