/*
 * Asks for printer, page range and copies before printing, or only for the range and whether to
 * open the document before an export. SetPrinter fills the widgets from the printer; PrepareExport
 * must come after it, because SetPrinter also sets the title. The caller reads the getters once
 * the dialog is accepted. A printer chosen from the list is set on the shared printer at once,
 * while range, copies and collation stay in the widgets until they are read.
 */
#include "report/preview/TPrintFromPreview.h"

#include "core/gui/CommandGuard.h"
#include "report/TqzPrinter.h"
#include "report/preview/CollationPicture.h"
#include "report/preview/PreviewTexts.h"
#include "report/preview/TPrinterPropertiesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so the initialiser list can create and name it in one
// expression.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Builds the dialog in its print form. Members are initialised in the order the class declares
// them, so a group box must be declared before the widgets that take it as their parent.
TPrintFromPreview::TPrintFromPreview(QWidget *parent)
    : QDialog(parent)
    , gbPrinter(named(new QGroupBox(PreviewTexts::PrinterGroup, this), "gbPrinter"))
    , cbPrinters(named(new QComboBox(gbPrinter), "cbPrinters"))
    , btnProperties(named(new QPushButton(PreviewTexts::PropertiesButton, gbPrinter), "btnProperties"))
    , gbRange(named(new QGroupBox(PreviewTexts::PrintRangeGroup, this), "gbRange"))
    , rbAll(named(new QRadioButton(PreviewTexts::RangeAll, gbRange), "rbAll"))
    , rbCurrentPage(named(new QRadioButton(PreviewTexts::RangeCurrentPage, gbRange), "rbCurrentPage"))
    , rbPages(named(new QRadioButton(PreviewTexts::RangePages, gbRange), "rbPages"))
    , ePages(named(new QLineEdit(gbRange), "ePages"))
    , gbCopies(named(new QGroupBox(PreviewTexts::CopiesGroup, this), "gbCopies"))
    , lblCopies(named(new QLabel(PreviewTexts::NumberOfCopies, gbCopies), "lblCopies"))
    , eCopies(named(new QSpinBox(gbCopies), "eCopies"))
    , cbCollate(named(new QCheckBox(PreviewTexts::Collate, gbCopies), "cbCollate"))
    , imgCollate(named(new CollationPicture(gbCopies), "imgCollate"))
    , cbOpenDocument(named(new QCheckBox(PreviewTexts::OpenDocument, this), "cbOpenDocument"))
    , btnPrint(named(new QPushButton(PreviewTexts::PrintButton, this), "btnPrint"))
    , btnExportPdf(named(new QPushButton(PreviewTexts::ExportButton, this), "btnExportPdf"))
    , btnExportJpg(named(new QPushButton(PreviewTexts::ExportButton, this), "btnExportJpg"))
    , btnCancel(named(new QPushButton(PreviewTexts::CancelButton, this), "btnCancel"))
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(13);
    setFont(tahoma);
    cbPrinters->setEditable(false);
    // The three range buttons share a parent, so Qt keeps just one of them checked, and from here
    // on a range is always chosen.
    rbAll->setChecked(true);
    // The spin box clamps to this range: a printer set to 120 copies shows 99.
    eCopies->setRange(1, 99);
    eCopies->setGroupSeparatorShown(false);
    cbOpenDocument->hide();
    btnExportPdf->hide();
    btnExportJpg->hide();
    btnPrint->setDefault(true);

    auto *printerLayout = new QHBoxLayout(gbPrinter);
    printerLayout->addWidget(new QLabel(PreviewTexts::PrinterNameLabel, gbPrinter));
    printerLayout->addWidget(cbPrinters, 1);
    printerLayout->addWidget(btnProperties);

    auto *rangeLayout = new QGridLayout(gbRange);
    rangeLayout->addWidget(rbAll, 0, 0);
    rangeLayout->addWidget(rbCurrentPage, 1, 0);
    rangeLayout->addWidget(rbPages, 2, 0);
    rangeLayout->addWidget(ePages, 2, 1);
    auto *help = new QLabel(PreviewTexts::RangeHelp, gbRange);
    help->setWordWrap(true);
    rangeLayout->addWidget(help, 3, 0, 1, 2);

    auto *copiesLayout = new QGridLayout(gbCopies);
    copiesLayout->addWidget(lblCopies, 0, 0);
    copiesLayout->addWidget(eCopies, 0, 1);
    copiesLayout->addWidget(imgCollate, 1, 0);
    copiesLayout->addWidget(cbCollate, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbOpenDocument);
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnExportPdf);
    buttons->addWidget(btnExportJpg);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    auto *middle = new QHBoxLayout;
    middle->addWidget(gbRange);
    middle->addWidget(gbCopies);
    layout->addWidget(gbPrinter);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    // activated comes only from the user's choice. A signal that also reacts to setCurrentIndex
    // would set the printer's name while SetPrinter is still filling the list.
    connect(cbPrinters, &QComboBox::activated, this, &TPrintFromPreview::printerChosen);
    connect(btnProperties, &QPushButton::clicked, this, &TPrintFromPreview::showProperties);
    connect(rbPages, &QRadioButton::clicked, ePages, [this] { ePages->setFocus(); });
    // Typing pages selects their range button, so the text is not ignored on printing. Clearing
    // the field leaves the choice as it is.
    connect(ePages, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty())
            rbPages->setChecked(true);
    });
    // toggled also fires for changes made by code, so the picture follows the value SetPrinter
    // sets. Both start uncollated, so they agree before the first signal.
    connect(cbCollate, &QCheckBox::toggled, this,
            [this](bool collated) { static_cast<CollationPicture *>(imgCollate)->SetCollated(collated); });
    // All three buttons end the dialog with the same result; the caller knows from its own
    // PrepareExport call whether to print or export.
    for (QPushButton *button : {btnPrint, btnExportPdf, btnExportJpg})
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    lblCopies->installEventFilter(this);
}

// Null is stored too and leaves the widgets as they are; the slots that use the printer test for
// it.
void TPrintFromPreview::SetPrinter(TqzPrinter *APrinter)
{
    FPrinter = APrinter;
    if (!FPrinter)
        return;
    cbPrinters->clear();
    cbPrinters->addItems(TqzPrinter::Printers());
    // A name missing from the list gives -1, which leaves no printer selected.
    cbPrinters->setCurrentIndex(cbPrinters->findText(FPrinter->PrinterName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    setWindowTitle(PreviewTexts::PrintCaption);
    eCopies->setValue(int(FPrinter->Copies()));
    cbCollate->setChecked(FPrinter->Collate());
}

// Falls back to all pages when neither of the other buttons is checked.
TPrintFromPreview::TPreviewPrintRange TPrintFromPreview::GetPrintRange() const
{
    if (rbPages->isChecked())
        return prPageNums;
    if (rbCurrentPage->isChecked())
        return prCurrentPage;
    return prAllPages;
}

// Turns the print dialog into an export dialog: the printer and copies groups go, and the export
// button for Kind takes the print button's place as the default for Enter. The widgets are only
// hidden, so Copies and Collate still return their values.
void TPrintFromPreview::PrepareExport(TExportKind Kind)
{
    setWindowTitle(Kind == ekPdf ? PreviewTexts::ExportToPdf : PreviewTexts::ExportToJpg);
    gbPrinter->hide();
    gbCopies->hide();
    btnPrint->hide();
    cbOpenDocument->show();
    (Kind == ekPdf ? btnExportPdf : btnExportJpg)->show();
    (Kind == ekPdf ? btnExportPdf : btnExportJpg)->setDefault(true);
    resize(392, 231);
}

int TPrintFromPreview::Copies() const
{
    return eCopies->value();
}

bool TPrintFromPreview::Collate() const
{
    return cbCollate->isChecked();
}

bool TPrintFromPreview::OpenDocument() const
{
    return cbOpenDocument->isChecked();
}

// Returns the text as typed, whichever range is chosen, so check GetPrintRange for prPageNums
// before using it.
QString TPrintFromPreview::Pages() const
{
    return ePages->text();
}

// Index is -1 when eventFilter passes on a list without a selection; the printer then keeps its
// name.
void TPrintFromPreview::printerChosen(int Index)
{
    if (FPrinter && Index >= 0)
        RunCommand([&] { FPrinter->SetPrinterName(cbPrinters->itemText(Index)); });
}

void TPrintFromPreview::showProperties()
{
    if (FPrinter)
        RunCommand([&] { TPrinterPropertiesForm::Execute(*FPrinter, this); });
}

bool TPrintFromPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The click on "Number of copies:" opens the properties of the printer
    // chosen in the list, as the button does.
    if (watched == lblCopies && event->type() == QEvent::MouseButtonRelease) {
        // The printer has to be set first, because showProperties opens the dialog for whatever
        // FPrinter holds at that moment.
        printerChosen(cbPrinters->currentIndex());
        showProperties();
        // Returning true ends the event here, so the label does not receive it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
