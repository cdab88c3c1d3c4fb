/*
 * Shows the format settings of a text file on tabs and moves them between the controls and a
 * TxtFormatSettings. SetSettings and Settings mirror each other field by field, so a new setting
 * needs a line in both besides its control. The controls are the only state: the dialog keeps no
 * copy of what it was given, and the caller has to look at the result of exec before it takes the
 * values over.
 */
#include "connections/frames/TTxtImportWizardAdvancedForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/frames/FormatPages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TTxtImportWizardAdvancedForm::TTxtImportWizardAdvancedForm(QWidget *parent)
    : QDialog(parent)
    , m_thousand(NamedBox(this, "eThousandSeparator"))
    , m_decimal(NamedBox(this, "eDecimalSeparator"))
    , m_floatFormat(NamedBox(this, "eFloatFormat"))
    , m_dateFormat(NamedBox(this, "eDateFormat"))
    , m_emptyDate(NamedBox(this, "eEmptyDate"))
    , m_timeFormat(NamedBox(this, "eTimeFormat"))
    , m_emptyTime(NamedBox(this, "eEmptyTime"))
    , m_true(NamedBox(this, "eBoolTrue"))
    , m_false(NamedBox(this, "eBoolFalse"))
    , m_csvFormat(NamedCheck(this, ConnectionTexts::TxtAdvancedCsvFormat, "cbCsvFormat"))
    , m_trimStrings(NamedCheck(this, ConnectionTexts::TxtAdvancedTrimStrings, "cbTrimStrings"))
{
    using namespace ConnectionTexts;
    setWindowTitle(TxtAdvancedCaption);
    // A separator is a single character, and Settings reads only the first one of the box, so a
    // longer text would be cut without notice.
    m_thousand->setMaxLength(1);
    m_decimal->setMaxLength(1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // The controls already exist from the initializer list; a page is described by pairs of label
    // and control.
    AddFormatPage(tabs, TxtAdvancedNumbers,
         {{TxtAdvancedThousandSeparator, m_thousand},
          {TxtAdvancedDecimalSeparator, m_decimal},
          {TxtAdvancedFloatFormat, m_floatFormat}});
    AddFormatPage(tabs, TxtAdvancedDate, {{TxtAdvancedDateFormat, m_dateFormat}, {TxtAdvancedEmptyDate, m_emptyDate}});
    AddFormatPage(tabs, TxtAdvancedTime, {{TxtAdvancedTimeFormat, m_timeFormat}, {TxtAdvancedEmptyTime, m_emptyTime}});
    AddFormatPage(tabs, TxtAdvancedBool, {{TxtAdvancedTrueValue, m_true}, {TxtAdvancedFalseValue, m_false}});
    // Check boxes carry their own text, so their row labels stay empty.
    AddFormatPage(tabs, TxtAdvancedOther, {{QString(), m_csvFormat}, {QString(), m_trimStrings}});

    auto *ok = new QPushButton(ButtonOK, this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(ButtonCancel, this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}

// The separators pass through CharacterText because the setting is one character and the box holds
// a string; FirstCharacter in Settings is the way back.
void TTxtImportWizardAdvancedForm::SetSettings(const TxtFormatSettings &Settings, bool CsvFormat)
{
    m_thousand->setText(CharacterText(Settings.ThousandSeparator));
    m_decimal->setText(CharacterText(Settings.DecimalSeparator));
    m_floatFormat->setText(Settings.FloatFormat);
    m_dateFormat->setText(Settings.DateFormat);
    m_emptyDate->setText(Settings.EmptyDate);
    m_timeFormat->setText(Settings.TimeFormat);
    m_emptyTime->setText(Settings.EmptyTime);
    m_true->setText(Settings.BoolTrue);
    m_false->setText(Settings.BoolFalse);
    m_csvFormat->setChecked(CsvFormat);
    m_trimStrings->setChecked(Settings.TrimStrings);
}

TxtFormatSettings TTxtImportWizardAdvancedForm::Settings() const
{
    // Starts from a default structure, not from the one given to SetSettings. A field without a
    // line below would therefore fall back to its default once the user presses OK.
    TxtFormatSettings settings;
    settings.ThousandSeparator = FirstCharacter(m_thousand);
    settings.DecimalSeparator = FirstCharacter(m_decimal);
    settings.FloatFormat = m_floatFormat->text();
    settings.DateFormat = m_dateFormat->text();
    settings.EmptyDate = m_emptyDate->text();
    settings.TimeFormat = m_timeFormat->text();
    settings.EmptyTime = m_emptyTime->text();
    settings.BoolTrue = m_true->text();
    settings.BoolFalse = m_false->text();
    settings.TrimStrings = m_trimStrings->isChecked();
    return settings;
}

// Separate from Settings because TTxtImportWizardForm keeps this flag in its TTxtWizard and the
// other values in its own settings.
bool TTxtImportWizardAdvancedForm::CsvFormat() const
{
    return m_csvFormat->isChecked();
}
