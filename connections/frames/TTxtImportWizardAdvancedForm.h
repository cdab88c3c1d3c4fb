#pragma once

#include "connections/frames/TxtFormatSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Advanced settings" of the text import wizard: the separators and float
// pattern of the file's numbers, its date and time patterns with their
// empty texts, its Boolean texts, and whether it is CSV and string fields
// are trimmed.
class TTxtImportWizardAdvancedForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTxtImportWizardAdvancedForm(QWidget *parent = nullptr);

    void SetSettings(const TxtFormatSettings &Settings, bool CsvFormat);
    // The boxes' texts; a separator is the first character of its box,
    // the null character when the box is empty.
    TxtFormatSettings Settings() const;
    bool CsvFormat() const;

private:
    QLineEdit *m_thousand;
    QLineEdit *m_decimal;
    QLineEdit *m_floatFormat;
    QLineEdit *m_dateFormat;
    QLineEdit *m_emptyDate;
    QLineEdit *m_timeFormat;
    QLineEdit *m_emptyTime;
    QLineEdit *m_true;
    QLineEdit *m_false;
    QCheckBox *m_csvFormat;
    QCheckBox *m_trimStrings;
};
