#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TqzPrinter;

// The preview's print dialog: printer, pages and copies before printing;
// in its export form only the pages (and whether to open the file). It
// changes the printer's selection directly; the preview reads the copies,
// collation, range and "Open document" after it was confirmed.
class TPrintFromPreview : public QDialog
{
    Q_OBJECT

public:
    enum TPreviewPrintRange { prAllPages, prPageNums, prCurrentPage };
    enum TExportKind { ekPdf, ekJpg };

    explicit TPrintFromPreview(QWidget *parent = nullptr);

    // Binds the dialog to Printer (not owned): its printers, the selected
    // one, its copies and collation.
    void SetPrinter(TqzPrinter *APrinter);
    TPreviewPrintRange GetPrintRange() const;
    // The reduced form for exporting to a file of Kind.
    void PrepareExport(TExportKind Kind);

    int Copies() const;
    bool Collate() const;
    bool OpenDocument() const;
    QString Pages() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void printerChosen(int Index);
    void showProperties();

    TqzPrinter *FPrinter = nullptr;
    QGroupBox *gbPrinter;
    QComboBox *cbPrinters;
    QPushButton *btnProperties;
    QGroupBox *gbRange;
    QRadioButton *rbAll;
    QRadioButton *rbCurrentPage;
    QRadioButton *rbPages;
    QLineEdit *ePages;
    QGroupBox *gbCopies;
    QLabel *lblCopies;
    QSpinBox *eCopies;
    QCheckBox *cbCollate;
    QWidget *imgCollate;
    QCheckBox *cbOpenDocument;
    QPushButton *btnPrint;
    QPushButton *btnExportPdf;
    QPushButton *btnExportJpg;
    QPushButton *btnCancel;
};
