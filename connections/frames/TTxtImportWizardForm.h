#pragma once

#include "connections/frames/TWizardForm.h"
#include "connections/frames/TxtFormatSettings.h"
#include "connections/frames/TTxtWizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The three-step wizard that describes one text file as a table of the
// text-file kind: the layout (delimited or fixed width) and the header
// line, then the delimiter or the column breaks, then each column's name,
// type and size; "Advanced settings" holds the file's number, date, time
// and Boolean texts. The preview (TTxtWizard) moves along with the pages.
class TTxtImportWizardForm : public TWizardForm
{
    Q_OBJECT

public:
    explicit TTxtImportWizardForm(QWidget *parent = nullptr);

    // Reads the file to import into the preview; raises the read error
    // here, before the wizard is shown.
    void SetFileName(const QString &FileName);
    const QString &FileName() const { return m_fileName; }

    TTxtWizard *Wizard() const { return FWizard; }
    bool Delimited() const;
    // The delimiter chosen on the second page (null for an empty "Other").
    QChar Delimiter() const { return FWizard->Layout().Delimiter(); }
    bool HasHeader() const;
    bool GetCsvFormat() const { return FWizard->CsvFormat(); }
    const TxtFormatSettings &Settings() const { return m_settings; }
    const QList<TTxtWizard::TTxtColumn> &Columns() const { return FWizard->Layout().Columns(); }

    // Opens the advanced settings filled from the current ones; OK takes
    // them back.
    void EditAdvancedSettings();

protected:
    void InitPages() override;
    void AfterPageChange(int FromPage, int ToPage, bool Forward) override;
    // The scroll bars follow the preview's size.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildStartPage();
    void BuildDelimiterPage();
    void BuildColumnsPage();
    void ShowPreviewOn(QWidget *Page);
    void EnterLayoutPage(bool FromStart);
    void EnterColumnsPage();
    void DelimiterChosen();
    void ShowActiveColumn();
    void NameEdited(const QString &Text);
    void TypeChosen(int Index);
    void SizeEdited(const QString &Text);
    void UpdateScrollBars();

    TTxtWizard *FWizard;
    QWidget *m_preview;
    QScrollBar *m_horzBar;
    QScrollBar *m_vertBar;
    QRadioButton *m_delimited;
    QRadioButton *m_fixed;
    QCheckBox *m_header;
    QWidget *m_delimiterBox;
    QWidget *m_widthsBox;
    QRadioButton *m_tab;
    QRadioButton *m_semicolon;
    QRadioButton *m_comma;
    QRadioButton *m_other;
    QLineEdit *m_otherText;
    QLineEdit *m_name;
    QComboBox *m_dataType;
    QLabel *m_sizeLabel;
    QLineEdit *m_size;
    QString m_fileName;
    TxtFormatSettings m_settings;
    bool m_filling = false;
};
