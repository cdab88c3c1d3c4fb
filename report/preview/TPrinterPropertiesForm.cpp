/*
 * Offers the papers and the two-sided printing that the printer's target reports, and writes the
 * choice back when confirmed. Execute runs the dialog modally, and accept stores the values before
 * it closes; cancelling leaves the printer as it was.
 */
#include "report/preview/TPrinterPropertiesForm.h"

#include "report/PrintTarget.h"
#include "report/TqzPrinter.h"
#include "report/preview/PreviewTexts.h"
#include "report/preview/PrinterPaperChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

// A printer without a target gets default capabilities, so callers need no null check.
PrinterCapabilities capabilitiesOf(const TqzPrinter &Printer)
{
    return Printer.Target() ? Printer.Target()->Capabilities() : PrinterCapabilities();
}

} // namespace

TPrinterPropertiesForm::TPrinterPropertiesForm(TqzPrinter &Printer, QWidget *parent)
    : QDialog(parent)
    , m_printer(Printer)
    , cbPaper(new QComboBox(this))
    , cbTwoSided(new QCheckBox(PreviewTexts::TwoSided, this))
{
    setWindowTitle(PreviewTexts::PropertiesCaption + QStringLiteral(" - ") + Printer.PrinterName());
    cbPaper->setObjectName(QStringLiteral("cbPaper"));
    cbTwoSided->setObjectName(QStringLiteral("cbTwoSided"));
    const PrinterCapabilities capabilities = capabilitiesOf(Printer);
    for (const PrinterPaper &paper : capabilities.Papers)
        cbPaper->addItem(paper.Name, paper.Code);
    // This has to follow the loop above: the index refers to Papers, and the items were added in
    // that order.
    cbPaper->setCurrentIndex(PrinterPaperChoice::MatchingPaper(capabilities, *Printer.PageSettings()));
    cbTwoSided->setEnabled(capabilities.Duplex);
    // Without duplex support the box is clear and locked, so confirming stores false even if
    // Duplex was set before.
    cbTwoSided->setChecked(capabilities.Duplex && Printer.Duplex());

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(PreviewTexts::OkButton, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
    buttons->addButton(PreviewTexts::CancelButton, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(PreviewTexts::PaperLabel, cbPaper);
    layout->addRow(cbTwoSided);
    layout->addRow(buttons);
}

bool TPrinterPropertiesForm::Execute(TqzPrinter &Printer, QWidget *Owner)
{
    TPrinterPropertiesForm form(Printer, Owner);
    return form.exec() == QDialog::Accepted;
}

// The capabilities are read again here, so the index is checked against the present list: with
// three papers 0 to 2 are taken. With no paper selected the index is -1 and the page settings stay
// as they are. QDialog::accept comes last, so Execute returns with the printer already updated.
void TPrinterPropertiesForm::accept()
{
    const PrinterCapabilities capabilities = capabilitiesOf(m_printer);
    const int paper = cbPaper->currentIndex();
    if (paper >= 0 && paper < capabilities.Papers.size())
        PrinterPaperChoice::ApplyPaper(*m_printer.PageSettings(), capabilities.Papers.at(paper));
    m_printer.SetDuplex(cbTwoSided->isChecked());
    QDialog::accept();
}
