#pragma once

#include "connections/frames/XmlFormatSettings.h"

#include <QDialog>

class QLineEdit;

// "Advanced settings" of the XML import wizard: the separators of the
// file's numbers, the masks and empty texts of its dates, times and
// date-times, and its Boolean texts, one page each.
class TXmlImportWizardAdvancedForm : public QDialog
{
    Q_OBJECT

public:
    explicit TXmlImportWizardAdvancedForm(QWidget *parent = nullptr);

    void SetSettings(const XmlFormatSettings &Settings);
    // The boxes' texts; a separator is the first character of its box,
    // the null character when the box is empty.
    XmlFormatSettings Settings() const;

private:
    QLineEdit *m_thousand;
    QLineEdit *m_decimal;
    QLineEdit *m_dateFormat;
    QLineEdit *m_emptyDate;
    QLineEdit *m_timeFormat;
    QLineEdit *m_emptyTime;
    QLineEdit *m_dateTimeFormat;
    QLineEdit *m_emptyDateTime;
    QLineEdit *m_true;
    QLineEdit *m_false;
};
