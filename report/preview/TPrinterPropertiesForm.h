#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class TqzPrinter;

// The printer's properties as this system offers them: the paper from the
// selected printer's list and printing on both sides. Confirmed, the paper
// becomes the page settings' paper and the choice of sides the printer's
// Duplex.
class TPrinterPropertiesForm : public QDialog
{
    Q_OBJECT

public:
    TPrinterPropertiesForm(TqzPrinter &Printer, QWidget *parent = nullptr);

    // Shows the dialog for Printer; true when confirmed.
    static bool Execute(TqzPrinter &Printer, QWidget *Owner);

    void accept() override;

private:
    TqzPrinter &m_printer;
    QComboBox *cbPaper;
    QCheckBox *cbTwoSided;
};
