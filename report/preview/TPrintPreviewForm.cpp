/*
 * Builds the preview window and turns toolbar clicks, keys and mouse clicks into changes of the
 * TqzPrintPreview it was given, whose page, zoom, ruler and grid settings it then reads back. A
 * change of page runs LoadPage, UpdateNavigation and LayoutPage in that order, because LoadPage
 * may still correct the page number; a change of zoom needs LayoutPage alone. The constructor
 * loads no page and sets no button states from the preview, so Open has to run before the window
 * is shown. Printing and the exports ask a TPrintFromPreview dialog first and, once confirmed, end
 * in the preview's OnPrint handler.
 */
#include "report/preview/TPrintPreviewForm.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/ShellOpen.h"
#include "report/PageExport.h"
#include "report/ReportUnits.h"
#include "report/TqzPage.h"
#include "report/TqzPrinter.h"
#include "report/preview/PreviewPageBox.h"
#include "report/preview/PreviewTexts.h"
#include "report/preview/TPrintFromPreview.h"
#include "report/preview/TqzPrintPreview.h"
#include "report/preview/TqzRuler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

TPrintPreviewForm::TPrintPreviewForm(TqzPrintPreview *Preview, QWidget *parent)
    : QDialog(parent)
    , FPrintPreview(Preview)
    , m_toolBar(new QToolBar(this))
    , HRuler(new TqzRuler(this))
    , VRuler(new TqzRuler(this))
    , m_units(new QLabel(PreviewTexts::Millimetres, this))
    , m_rulerCorner(new QWidget(this))
    , m_scrollBox(new QScrollArea(this))
    , m_pageBox(new PreviewPageBox(this))
    , m_statusBar(new PreviewStatusBar(this))
{
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setMinimumSize(550, 450);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    HRuler->setObjectName(QStringLiteral("HRuler"));
    VRuler->setObjectName(QStringLiteral("VRuler"));
    VRuler->SetRulerType(TqzRuler::rtVert);
    HRuler->SetDrawPositionHair(true);
    VRuler->SetDrawPositionHair(true);
    HRuler->setFixedHeight(38);
    VRuler->setFixedWidth(41);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setWidget(m_pageBox);
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addAction("btnZoomIn", PreviewTexts::ZoomIn, QStringLiteral(" (+)"), &TPrintPreviewForm::ZoomIn);
    addAction("btnZoomOut", PreviewTexts::ZoomOut, QStringLiteral(" (-)"), &TPrintPreviewForm::ZoomOut);
    addAction("btnPageWidth", PreviewTexts::PageWidth, QStringLiteral(" (Ctrl+W)"), &TPrintPreviewForm::PageWidth);
    addAction("btnWholePage", PreviewTexts::WholePage, QStringLiteral(" (Ctrl+H)"), &TPrintPreviewForm::WholePage);
    m_toolBar->addSeparator();
    // These four get no slot, as GoTo needs a page number; they are connected through go below.
    addAction("btnFirst", PreviewTexts::First, QStringLiteral(" (Home)"), nullptr);
    addAction("btnPrior", PreviewTexts::Prior, QStringLiteral(" (PageUp)"), nullptr);
    addAction("btnNext", PreviewTexts::Next, QStringLiteral(" (PageDown)"), nullptr);
    addAction("btnLast", PreviewTexts::Last, QStringLiteral(" (End)"), nullptr);
    // The page function runs inside the handler, at the moment of the click, so prior and next
    // count from the page then current and last uses the number of pages at that time.
    const auto go = [this](QAction *action, std::function<int()> page) {
        connect(action, &QAction::triggered, this, [this, page] { RunCommand([&] { GoTo(page()); }); });
    };
    go(Action(QStringLiteral("btnFirst")), [] { return 1; });
    go(Action(QStringLiteral("btnPrior")), [this] { return FPrintPreview->CurrentPreviewPage() - 1; });
    go(Action(QStringLiteral("btnNext")), [this] { return FPrintPreview->CurrentPreviewPage() + 1; });
    go(Action(QStringLiteral("btnLast")), [this] { return FPrintPreview->Printer()->NumberOfPages(); });
    // Holding prior or next repeats it: after half a second, ten a second.
    for (const char *name : {"btnPrior", "btnNext"})
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(Action(QLatin1String(name))))) {
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(500);
            button->setAutoRepeatInterval(100);
        }
    m_toolBar->addSeparator();
    // A click flips the check mark of a checkable action by itself. The Toggle methods then set
    // the mark from the stored setting, which keeps the two in step.
    addAction("btnRuler", PreviewTexts::HideRuler, QString(), &TPrintPreviewForm::ToggleRuler)->setCheckable(true);
    addAction("btnGrid", PreviewTexts::ShowGrid, QString(), &TPrintPreviewForm::ToggleGrid)->setCheckable(true);
    addAction("btnMargins", PreviewTexts::ShowMargins, QString(), &TPrintPreviewForm::ToggleMargins)->setCheckable(true);
    m_toolBar->addSeparator();
    addAction("btnPrint", PreviewTexts::PrintHint, QStringLiteral(" (Ctrl+P)"), &TPrintPreviewForm::PrintFromWindow);
    addAction("btnPdf", PreviewTexts::ExportToPdf, QStringLiteral(" (Ctrl+E)"), &TPrintPreviewForm::ExportPdfFromWindow);
    addAction("btnJpg", PreviewTexts::ExportToJpg, QString(), &TPrintPreviewForm::ExportJpgFromWindow);
    addAction("btnEmail", PreviewTexts::SendByEmail, QString(), nullptr)->setEnabled(false);
    addAction("btnClose", PreviewTexts::Close, QStringLiteral(" (Esc)"), nullptr);
    connect(Action(QStringLiteral("btnClose")), &QAction::triggered, this, &QDialog::close);

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addWidget(m_rulerCorner, 0, 0);
    m_units->setParent(m_rulerCorner);
    // The corner takes the width of VRuler and the height of HRuler, so the units label fits where
    // the two rulers meet.
    m_rulerCorner->setFixedSize(41, 38);
    grid->addWidget(HRuler, 0, 1);
    grid->addWidget(VRuler, 1, 0);
    grid->addWidget(m_scrollBox, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addLayout(grid, 1);
    layout->addWidget(m_statusBar);
    // The filter sits on the viewport, because that is the widget eventFilter compares with when
    // it looks for wheel events.
    m_scrollBox->viewport()->installEventFilter(this);
    connect(m_scrollBox->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { showRulers(); });
    connect(m_scrollBox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showRulers(); });
}

TPrintPreviewForm::~TPrintPreviewForm() = default;

// Adds a toolbar button whose object name is the key for Action. With a Slot the click runs it
// through RunCommand; with nullptr nothing is connected and the caller has to do it.
QAction *TPrintPreviewForm::addAction(const char *Name, const QString &Hint, const QString &Suffix,
                                      void (TPrintPreviewForm::*Slot)())
{
    QAction *action = m_toolBar->addAction(Hint);
    action->setObjectName(QString::fromLatin1(Name));
    setHint(action, Hint, Suffix);
    if (Slot)
        connect(action, &QAction::triggered, this, [this, Slot] { RunCommand([this, Slot] { (this->*Slot)(); }); });
    return action;
}

// The suffix with the shortcut goes into the tooltip only. Ruler, grid and margins have no
// shortcut, so their toggles can leave it out without losing anything.
void TPrintPreviewForm::setHint(QAction *Action, const QString &Hint, const QString &Suffix)
{
    Action->setToolTip(Hint + Suffix);
    Action->setText(Hint);
}

// Finds a button by the object name given in addAction. An unknown name yields null, and the
// callers use the result unchecked, so a renamed button must be renamed in every lookup, including
// those in keyPressEvent.
QAction *TPrintPreviewForm::Action(const QString &Name) const
{
    return m_toolBar->findChild<QAction *>(Name);
}

bool TPrintPreviewForm::MarginsShown() const
{
    return m_showMargins;
}

QSize TPrintPreviewForm::BoxSize() const
{
    return m_pageBox->size();
}

// Brings caption, page and buttons in line with the preview's settings and needs an assigned
// printer. It only selects the whole-page mode; the pixel size follows in showEvent, where
// LayoutPage runs. The margins button needs no setting here, since each window starts with the
// margins hidden.
void TPrintPreviewForm::Open()
{
    TqzPrinter *printer = FPrintPreview->Printer();
    setWindowTitle(PreviewTexts::PreviewCaption + QStringLiteral("  (") + printer->Title() + u')');
    LoadPage();
    FPrintPreview->SetZoom(PreviewZoom::tzWholePage);
    Action(QStringLiteral("btnRuler"))->setChecked(FPrintPreview->ShowRuler());
    setHint(Action(QStringLiteral("btnRuler")),
            FPrintPreview->ShowRuler() ? PreviewTexts::HideRuler : PreviewTexts::ShowRuler);
    Action(QStringLiteral("btnGrid"))->setChecked(FPrintPreview->ShowGrid());
    setHint(Action(QStringLiteral("btnGrid")), FPrintPreview->ShowGrid() ? PreviewTexts::HideGrid : PreviewTexts::ShowGrid);
    Action(QStringLiteral("btnPrint"))->setEnabled(printer->PrintersInstalled());
    showRulers();
    UpdateNavigation();
}

void TPrintPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The maximized flag is added to the present state, so other state flags of the window
    // survive.
    if (FPrintPreview && FPrintPreview->Maximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    LayoutPage();
    m_scrollBox->setFocus();
}

void TPrintPreviewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutPage();
}

// Replaces the recording with one of the current page. The old one is dropped first, so a report
// without pages leaves none behind. A page number beyond the end is lowered to the last page: 5 of
// 3 becomes 3. With no pages at all it becomes 0, and the method returns before preparing
// anything.
void TPrintPreviewForm::LoadPage()
{
    PreviewMetafile.reset();
    TqzPrinter *printer = FPrintPreview->Printer();
    if (FPrintPreview->CurrentPreviewPage() > printer->NumberOfPages())
        FPrintPreview->SetCurrentPreviewPage(printer->NumberOfPages());
    if (FPrintPreview->CurrentPreviewPage() < 1 || printer->NumberOfPages() == 0)
        return;
    printer->SetPrintBackground(true);
    PreviewMetafile = printer->PreparePage(nullptr, FPrintPreview->CurrentPreviewPage());
}

// Sets the four buttons and the page text from the current page. On page 2 of 2, first and prior
// are enabled, next and last are not; on page 0 of 0 all four are disabled. The keys respect this
// too, because they trigger the same actions only while these are enabled.
void TPrintPreviewForm::UpdateNavigation()
{
    const int page = FPrintPreview->CurrentPreviewPage();
    const int count = FPrintPreview->Printer()->NumberOfPages();
    Action(QStringLiteral("btnFirst"))->setEnabled(page > 1);
    Action(QStringLiteral("btnPrior"))->setEnabled(page > 1);
    Action(QStringLiteral("btnNext"))->setEnabled(page < count);
    Action(QStringLiteral("btnLast"))->setEnabled(page < count);
    m_pageStr = PreviewTexts::Page + u' ' + QString::number(page) + u' ' + PreviewTexts::Of + u' ' + QString::number(count);
    m_statusBar->update();
}

// Converts paper size and zoom into the pixel size of the page box and fits the rulers to it. It
// also runs from show and resize events, which can arrive after the preview or its printer is
// gone; both are held by QPointer, so the check at the top catches that.
void TPrintPreviewForm::LayoutPage()
{
    if (!FPrintPreview || !FPrintPreview->Printer())
        return;
    TqzPrinter *printer = FPrintPreview->Printer();
    int w = printer->PageSettings()->PaperWidth();
    int h = printer->PageSettings()->PaperHeight();
    // Pages can differ in paper size, so the page's own size wins over the page settings. The
    // settings serve when there is no such page. Page numbers start at 1, the items at 0.
    if (TqzPage *page = printer->Pages()->GetItem(FPrintPreview->CurrentPreviewPage() - 1)) {
        w = page->PaperWidth();
        h = page->PaperHeight();
    }
    const QSize client = m_scrollBox->viewport()->size();
    const QSize box = PreviewZoom::BoxSize(FPrintPreview->Zoom(), w, h, client, FPrintPreview->ZoomPercent(),
                                           ScreenPixelsPerInch());
    // In the fitting modes the resulting percentage is stored, so that the next zoom step starts
    // from what is on screen: if the whole page fits at 60 percent, ZoomIn continues from 60.
    // SetZoomPercent ignores values outside its range, in which case the former percentage stays.
    // In percentage mode the value is the input and is left alone.
    if (FPrintPreview->Zoom() != PreviewZoom::tzZoomPercent)
        FPrintPreview->SetZoomPercent(PreviewZoom::PercentOf(box.width(), w, ScreenPixelsPerInch()));
    m_pageBox->hide();
    // The box keeps at least one pixel each way, however small the viewport is.
    m_pageBox->setFixedSize(box.expandedTo(QSize(1, 1)));
    // Zooming out ends once the box is 300 pixels high or less: at 301 the button still works, at
    // 300 it does not. A right click on the page and the keypad's minus obey the same state.
    Action(QStringLiteral("btnZoomOut"))->setEnabled(box.height() > 300);
    // The rulers end at a tenth of the paper size, so a width of 2100 gives 210. The lower bound
    // of 1 keeps the range from being empty.
    HRuler->SetRulerEnd(std::max(1, RoundToEven(w / 10.0)));
    VRuler->SetRulerEnd(std::max(1, RoundToEven(h / 10.0)));
    HRuler->setFixedWidth(std::max(1, box.width() - 3));
    VRuler->setFixedHeight(std::max(1, box.height() - 3));
    m_pageBox->show();
    m_pageBox->update();
}

// Shows or hides both rulers and the units together. The corner shrinks to 5 by 5 pixels instead
// of vanishing, which leaves a narrow edge above and to the left of the page.
void TPrintPreviewForm::showRulers()
{
    const bool shown = FPrintPreview && FPrintPreview->ShowRuler();
    HRuler->setVisible(shown);
    VRuler->setVisible(shown);
    m_units->setVisible(shown);
    m_rulerCorner->setFixedSize(shown ? 41 : 5, shown ? 38 : 5);
}

// The mode has to change before LayoutPage runs. In a fitting mode the layout would compute the
// size from the viewport and overwrite the new percentage.
void TPrintPreviewForm::ZoomIn()
{
    FPrintPreview->SetZoom(PreviewZoom::tzZoomPercent);
    FPrintPreview->SetZoomPercent(PreviewZoom::ZoomedIn(FPrintPreview->ZoomPercent()));
    LayoutPage();
}

void TPrintPreviewForm::ZoomOut()
{
    FPrintPreview->SetZoom(PreviewZoom::tzZoomPercent);
    FPrintPreview->SetZoomPercent(PreviewZoom::ZoomedOut(FPrintPreview->ZoomPercent()));
    LayoutPage();
}

void TPrintPreviewForm::PageWidth()
{
    FPrintPreview->SetZoom(PreviewZoom::tzPageWidth);
    LayoutPage();
}

void TPrintPreviewForm::WholePage()
{
    FPrintPreview->SetZoom(PreviewZoom::tzWholePage);
    LayoutPage();
}

// Goes to the nearest existing page, so 0 leads to page 1 and 9 of 7 to page 7. The upper bound is
// at least 1, because std::clamp is undefined when the upper bound lies below the lower one, as it
// would without pages.
void TPrintPreviewForm::GoTo(int Page)
{
    const int count = FPrintPreview->Printer()->NumberOfPages();
    FPrintPreview->SetCurrentPreviewPage(std::clamp(Page, 1, std::max(1, count)));
    LoadPage();
    UpdateNavigation();
    LayoutPage();
}

void TPrintPreviewForm::ToggleRuler()
{
    FPrintPreview->SetShowRuler(!FPrintPreview->ShowRuler());
    Action(QStringLiteral("btnRuler"))->setChecked(FPrintPreview->ShowRuler());
    // The hint names what the next click will do, so it says hide while the ruler is shown.
    setHint(Action(QStringLiteral("btnRuler")),
            FPrintPreview->ShowRuler() ? PreviewTexts::HideRuler : PreviewTexts::ShowRuler);
    showRulers();
}

void TPrintPreviewForm::ToggleGrid()
{
    FPrintPreview->SetShowGrid(!FPrintPreview->ShowGrid());
    Action(QStringLiteral("btnGrid"))->setChecked(FPrintPreview->ShowGrid());
    setHint(Action(QStringLiteral("btnGrid")), FPrintPreview->ShowGrid() ? PreviewTexts::HideGrid : PreviewTexts::ShowGrid);
    m_pageBox->update();
}

// This setting belongs to the window and not to the preview, so it is lost when the window closes,
// unlike ruler and grid.
void TPrintPreviewForm::ToggleMargins()
{
    m_showMargins = !m_showMargins;
    Action(QStringLiteral("btnMargins"))->setChecked(m_showMargins);
    setHint(Action(QStringLiteral("btnMargins")), m_showMargins ? PreviewTexts::HideMargins : PreviewTexts::ShowMargins);
    m_pageBox->update();
    m_statusBar->update();
}

// Turns the dialog's range into the page text that PageNumbersOf parses for the exports. With 12
// pages, all pages gives "1-12"; the current page 4 gives "4"; typed pages pass through unchanged.
QString TPrintPreviewForm::pagesOfDialogRange(int Range, const QString &PagesText) const
{
    switch (Range) {
    case TPrintFromPreview::prPageNums:
        return PagesText;
    case TPrintFromPreview::prCurrentPage:
        return QString::number(FPrintPreview->CurrentPreviewPage());
    default:
        return QStringLiteral("1-%1").arg(FPrintPreview->Printer()->NumberOfPages());
    }
}

// Runs the print dialog and hands its result to the printer. Copies, collation and range are all
// stored before PrintConfirmed, which reads the range back for OnPrint and then prints. Leaving
// the dialog without confirming stores none of them.
void TPrintPreviewForm::PrintFromWindow()
{
    TqzPrinter *printer = FPrintPreview->Printer();
    TPrintFromPreview dialog(this);
    dialog.SetPrinter(printer);
    if (!FPrintPreview->PrinterList().isEmpty()) {
        auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinters"));
        // The list is cut down to the one configured printer only if that exact name, case
        // included, is in it. Otherwise the full list stays. This has to follow SetPrinter, which
        // binds the dialog to the printer and its list.
        if (list->findText(FPrintPreview->PrinterList(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            list->clear();
            list->addItem(FPrintPreview->PrinterList());
            list->setCurrentIndex(0);
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer->SetCopies(uint(dialog.Copies()));
    printer->SetCollate(dialog.Collate());
    switch (dialog.GetPrintRange()) {
    case TPrintFromPreview::prAllPages:
        // Here all pages are an empty text, not the "1-N" form the exports use.
        printer->SetPagesToPrint(QString());
        break;
    case TPrintFromPreview::prCurrentPage:
        printer->SetPagesToPrint(QString::number(FPrintPreview->CurrentPreviewPage()));
        break;
    case TPrintFromPreview::prPageNums:
        printer->SetPagesToPrint(dialog.Pages());
        break;
    }
    FPrintPreview->PrintConfirmed();
}

// Asks for the pages, then for the file, and writes the PDF. Cancelling either dialog ends the
// command before a file is written or OnPrint is called.
void TPrintPreviewForm::ExportPdfFromWindow()
{
    TPrintFromPreview dialog(this);
    dialog.PrepareExport(TPrintFromPreview::ekPdf);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString file = CurrentFileDialogs().SaveFileName(this, PreviewTexts::ExportToPdf, QString(), PreviewTexts::PdfFilter);
    if (file.isEmpty())
        return;
    // A returned name without any dot gets the extension: report becomes report.pdf.
    if (!file.contains(u'.'))
        file += QStringLiteral(".pdf");
    const QList<int> pages = PageExport::PageNumbersOf(pagesOfDialogRange(dialog.GetPrintRange(), dialog.Pages()));
    // Override cursors are stacked, so this one has to be taken off exactly once on either way
    // out. The catch block does it for a failed export and passes the exception on, which also
    // skips opening the file and OnPrint.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        PageExport::ExportToPdf(*FPrintPreview->Printer(), file, pages, PageExport::PdfPageSize::A4ForOthers);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (dialog.OpenDocument())
        CurrentShellOpen().OpenUrl(QUrl::fromLocalFile(file));
    // The handler is told after the file is finished, so CancelPrint has no effect on an export.
    FPrintPreview->DoPrint(TqzPrintPreview::ptPdf, file);
}

// Follows the same steps as the PDF export, but one export can write several files. ExportToJpeg
// returns their names, and these, not the name chosen in the dialog, are used from then on.
void TPrintPreviewForm::ExportJpgFromWindow()
{
    TPrintFromPreview dialog(this);
    dialog.PrepareExport(TPrintFromPreview::ekJpg);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString file = CurrentFileDialogs().SaveFileName(this, PreviewTexts::ExportToJpg, QString(), PreviewTexts::JpegFilter);
    if (file.isEmpty())
        return;
    if (!file.contains(u'.'))
        file += QStringLiteral(".jpg");
    const QList<int> pages = PageExport::PageNumbersOf(pagesOfDialogRange(dialog.GetPrintRange(), dialog.Pages()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList written;
    try {
        written = PageExport::ExportToJpeg(*FPrintPreview->Printer(), file, pages);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Only the first file is opened, and none if nothing was written.
    if (dialog.OpenDocument() && !written.isEmpty())
        CurrentShellOpen().OpenUrl(QUrl::fromLocalFile(written.first()));
    // OnPrint takes a single text, so the names are joined with a line break after each, the last
    // included. If nothing was written, the handler still runs and gets an empty text.
    QString names;
    for (const QString &name : written)
        names += name + QStringLiteral("\r\n");
    FPrintPreview->DoPrint(TqzPrintPreview::ptJpg, names);
}

// A right click zooms out, a left click on a special object of the page activates it, and a left
// click elsewhere, or without a page, zooms in.
void TPrintPreviewForm::pageClicked(QPoint At, Qt::MouseButton Button)
{
    if (Button == Qt::RightButton) {
        if (Action(QStringLiteral("btnZoomOut"))->isEnabled())
            ZoomOut();
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    TqzPrinter *printer = FPrintPreview->Printer();
    TqzPage *page = printer->Pages()->GetItem(FPrintPreview->CurrentPreviewPage() - 1);
    if (page && m_pageBox->width() > 0 && m_pageBox->height() > 0) {
        // Pixels of the box are scaled to the units of the paper, in which the objects' rectangles
        // are compared. A click at 300 in a box 600 wide, on paper 2100 wide, gives 1050.
        const int x = RoundToEven(double(At.x()) * page->PaperWidth() / m_pageBox->width());
        const int y = RoundToEven(double(At.y()) * page->PaperHeight() / m_pageBox->height());
        for (int i = 0; i < page->SpecialPageObjectCount(); ++i) {
            TSpecialPageObject *object = page->GetSpecialPageObject(i);
            // The first object that contains the point wins, so the order matters where objects
            // overlap. The right and bottom edges are exclusive: left 100 and width 50 cover 100
            // to 149.
            if (QRect(object->FLeft, object->FTop, object->FWidth, object->FHeight).contains(x, y)) {
                RunCommand([&] {
                    // The object's click may change the pages or the current page, so everything
                    // derived from them is rebuilt afterwards.
                    object->Click();
                    LoadPage();
                    UpdateNavigation();
                    LayoutPage();
                });
                return;
            }
        }
    }
    ZoomIn();
}

bool TPrintPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    // A notch of the wheel scrolls ten steps of the vertical scroll bar.
    if (watched == m_scrollBox->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar *v = m_scrollBox->verticalScrollBar();
        const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
        // Turning the wheel away from the user gives a positive delta and so a smaller value: one
        // notch with a single step of 20 moves up by 200. The scroll bar limits the value to its
        // range. Returning true keeps the scroll area from scrolling a second time.
        v->setValue(v->value() - notches * 10 * v->singleStep());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Handles the Ctrl shortcuts first, then the plain keys. Other Ctrl combinations fall through to
// the second switch, so Ctrl+Home also goes to the first page.
void TPrintPreviewForm::keyPressEvent(QKeyEvent *event)
{
    // Goes through the action so that a disabled button also disables its key.
    const auto trigger = [this](const char *name) {
        QAction *action = Action(QLatin1String(name));
        if (action->isEnabled())
            action->trigger();
    };
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_E: RunCommand([this] { ExportPdfFromWindow(); }); return;
        case Qt::Key_H: trigger("btnWholePage"); return;
        case Qt::Key_P: RunCommand([this] { PrintFromWindow(); }); return;
        case Qt::Key_W: trigger("btnPageWidth"); return;
        default: break;
        }
    }
    QScrollBar *h = m_scrollBox->horizontalScrollBar();
    QScrollBar *v = m_scrollBox->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_PageUp: trigger("btnPrior"); return;
    case Qt::Key_PageDown: trigger("btnNext"); return;
    case Qt::Key_End: trigger("btnLast"); return;
    case Qt::Key_Home: trigger("btnFirst"); return;
    // Arrow keys move by two single steps; the scroll bar stops at its ends.
    case Qt::Key_Left: h->setValue(h->value() - 2 * h->singleStep()); return;
    case Qt::Key_Right: h->setValue(h->value() + 2 * h->singleStep()); return;
    case Qt::Key_Up: v->setValue(v->value() - 2 * v->singleStep()); return;
    case Qt::Key_Down: v->setValue(v->value() + 2 * v->singleStep()); return;
    // Plus and minus zoom only from the numeric keypad. On the main keys they go on to QDialog.
    case Qt::Key_Plus:
        if (event->modifiers() & Qt::KeypadModifier) {
            trigger("btnZoomIn");
            return;
        }
        break;
    case Qt::Key_Minus:
        if (event->modifiers() & Qt::KeypadModifier) {
            trigger("btnZoomOut");
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
