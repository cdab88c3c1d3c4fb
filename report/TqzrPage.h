#pragma once

#include "core/values/Variant.h"
#include "report/TqzPageSettings.h"
#include "report/TqzrControl.h"
#include "report/TqzrFont.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class ScriptEngine;
class TqzrCustomBand;
class TqzrPrintable;
class TqzrReport;

// The page of a report layout: paper, margins, document information, the
// background picture and the bands it prints. Its pixel size derives from
// the paper (times SidePages). This is the page as the layout stores it and
// what bands and expressions ask of it; the page-level printing belongs to
// the report run.
class TqzrPage : public TqzrControl
{
    Q_OBJECT
    Q_PROPERTY(TqzrFont *Font READ Font CONSTANT)
    Q_PROPERTY(TqzPageSettings *PageSettings READ PageSettings CONSTANT)
    Q_PROPERTY(quint8 SidePages READ SidePages WRITE SetSidePages)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject)
    Q_PROPERTY(QString Keywords READ Keywords WRITE SetKeywords)
    Q_PROPERTY(int MaxPages READ MaxPages WRITE SetMaxPages)
    Q_PROPERTY(QString Background READ Background WRITE SetBackground)
    Q_PROPERTY(bool PrintBackground READ PrintBackground WRITE SetPrintBackground)
    Q_PROPERTY(QString OnNewPage READ OnNewPage WRITE SetOnNewPage)

public:
    // The default margins of a page: 10 mm on each side.
    static constexpr int DefaultMargin = 100;

    Q_INVOKABLE explicit TqzrPage(QObject *owner = nullptr);
    ~TqzrPage() override;

    TqzrFont *Font() const { return FFont; }
    void SetFont(const TFont &Value) { FFont->Assign(Value); }
    TqzPageSettings *PageSettings() const { return FPageSettings; }
    void SetPageSettings(const TqzPageSettings &Value);
    quint8 SidePages() const { return FSidePages; }
    // 0 and the present value are ignored; another value resizes the page.
    void SetSidePages(quint8 Value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    QString Subject() const { return FSubject; }
    void SetSubject(const QString &Value) { FSubject = Value; }
    QString Keywords() const { return FKeywords; }
    void SetKeywords(const QString &Value) { FKeywords = Value; }
    int MaxPages() const { return FMaxPages; }
    void SetMaxPages(int Value) { FMaxPages = Value; }
    QString Background() const { return FBackground; }
    // A new name drops the loaded picture and loads the file when it exists
    // (as a stored path); a page of a report then switches the page
    // printer's background on with that name.
    void SetBackground(const QString &Value);
    bool PrintBackground() const { return FPrintBackground; }
    void SetPrintBackground(bool Value) { FPrintBackground = Value; }
    QString OnNewPage() const { return FOnNewPage; }
    void SetOnNewPage(const QString &Value) { FOnNewPage = Value; }

    // The picture loaded from Background; null when there is none.
    const QImage &BackgroundPicture() const { return FBackgroundPicture; }

    // The report the page prints for; set when a report loads the layout.
    TqzrReport *Report() const;
    void SetReport(TqzrReport *Value);
    // The vertical print position, tenths of a millimetre from the paper's
    // top edge.
    int YPos() const { return FYPos; }
    void SetYPos(int Value) { FYPos = Value; }
    void YPosAdvance(int Value) { FYPos += Value; }
    // True while a page break is being made.
    bool ToNewPage() const { return FToNewPage; }

    // Pixel size: the paper in screen pixels, times SidePages each way.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidthAndHeight();

    // The current page (of the page printer, or of the direct PDF document
    // while one is written) divided by SidePages.
    int PageNumber() const;
    // Sidepage := MMLeft div the printer's paper width; MMLeft := MMLeft +
    // the printer's left margin - paper width × Sidepage.
    void CalcSidePageAndMMLeft(int &MMLeft, int &Sidepage) const;
    // Evaluates an expression in the report's expression environment, with
    // the report's variables as host variables.
    Variant CalculateExpression(const QString &Expression) const;

    // --- the run ---
    // Collects the top-level bands by Top, builds their structure and
    // prepares them.
    void Prepare();
    void Unprepare() {}
    // The layout checks of every top-level band, in print order.
    void Check();
    // Prints the bands on the page printer / into the direct PDF document.
    void Print();
    void Pdf();
    // Page breaks: every-page footers, the next page, every-page headers.
    void NewPage();
    void NewPagePdf();
    // Sum of MMHeight of the every-page footers in force.
    int FootersHeight() const;
    // The component whose event procedure runs now.
    QObject *Sender() const;
    // Enters Element into the notify list of the deepest bands of each
    // branch that iterate DatasetName.
    void RegisterSummaryElement(TqzrPrintable *Element, const QString &DatasetName);
    // The every-page header and footer stacks.
    void PushHeader(TqzrCustomBand *Band) { FHeaders.append(Band); }
    void PopHeader() { FHeaders.removeLast(); }
    void PushFooter(TqzrCustomBand *Band) { FFooters.append(Band); }
    void PopFooter() { FFooters.removeLast(); }
    const QList<TqzrCustomBand *> &Bands() const { return FBands; }
    // Declares the page and PRINTER to the report script.
    virtual void ScriptRegister(ScriptEngine &Script);
    virtual void ScriptBind(ScriptEngine &) {}

    // Only the bands are written as the page's children.
    QList<TComponent *> streamedChildren() const override;

protected:
    bool FToNewPage = false;

private:
    enum class Path { Printer, Pdf };
    void PrintBands(Path Output);
    void BreakPage(Path Output);
    void AddSidePages();
    void PageSettingsChanged();
    TqzrReport *RequireReport() const;

    TqzrFont *FFont;
    TqzPageSettings *FPageSettings;
    quint8 FSidePages = 1;
    QString FTitle;
    QString FSubject;
    QString FKeywords;
    int FMaxPages = 0;
    QString FBackground;
    bool FPrintBackground = false;
    QString FOnNewPage;
    QImage FBackgroundPicture;
    QPointer<TqzrReport> FReport;
    int FYPos = 0;
    QList<TqzrCustomBand *> FBands;
    QList<TqzrCustomBand *> FHeaders;
    QList<TqzrCustomBand *> FFooters;
    int FWidth = 0;
    int FHeight = 0;
};
