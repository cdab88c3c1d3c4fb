/*
 * Moves a set of XML format settings into edit boxes and back. The caller fills the boxes with
 * SetSettings, runs the dialog and reads Settings after it was accepted. The dialog keeps no copy
 * of the settings: the boxes themselves hold the values, and OK and Cancel differ only in the
 * dialog's result.
 */
#include "connections/frames/TXmlImportWizardAdvancedForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/frames/FormatPages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The boxes are created in the initializer list because the body hands them to the tab pages.
TXmlImportWizardAdvancedForm::TXmlImportWizardAdvancedForm(QWidget *parent)
    : QDialog(parent)
    , m_thousand(NamedBox(this, "eThousandSeparator"))
    , m_decimal(NamedBox(this, "eDecimalSeparator"))
    , m_dateFormat(NamedBox(this, "eDateFormat"))
    , m_emptyDate(NamedBox(this, "eEmptyDate"))
    , m_timeFormat(NamedBox(this, "eTimeFormat"))
    , m_emptyTime(NamedBox(this, "eEmptyTime"))
    , m_dateTimeFormat(NamedBox(this, "eDateTimeFormat"))
    , m_emptyDateTime(NamedBox(this, "eEmptyDateTime"))
    , m_true(NamedBox(this, "eBoolTrue"))
    , m_false(NamedBox(this, "eBoolFalse"))
{
    setWindowTitle(ConnectionTexts::XmlAdvancedCaption);
    // A separator is a single character, and the limit cuts typed text and text set by SetSettings
    // alike.
    m_thousand->setMaxLength(1);
    m_decimal->setMaxLength(1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    using namespace ConnectionTexts;
    AddFormatPage(tabs, XmlAdvancedNumbers, {{XmlAdvancedThousandSeparator, m_thousand}, {XmlAdvancedDecimalSeparator, m_decimal}});
    AddFormatPage(tabs, XmlAdvancedDate, {{XmlAdvancedDateFormat, m_dateFormat}, {XmlAdvancedEmptyDate, m_emptyDate}});
    AddFormatPage(tabs, XmlAdvancedTime, {{XmlAdvancedTimeFormat, m_timeFormat}, {XmlAdvancedEmptyTime, m_emptyTime}});
    AddFormatPage(tabs, XmlAdvancedDateTime,
         {{XmlAdvancedDateTimeFormat, m_dateTimeFormat}, {XmlAdvancedEmptyDateTime, m_emptyDateTime}});
    AddFormatPage(tabs, XmlAdvancedBool, {{XmlAdvancedTrueValue, m_true}, {XmlAdvancedFalseValue, m_false}});

    auto *ok = new QPushButton(ButtonOK, this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Enter accepts the dialog from an edit box.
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

// Overwrites every box, so call it before the dialog is shown or the user's input is lost.
void TXmlImportWizardAdvancedForm::SetSettings(const XmlFormatSettings &Settings)
{
    m_thousand->setText(CharacterText(Settings.ThousandSeparator));
    m_decimal->setText(CharacterText(Settings.DecimalSeparator));
    m_dateFormat->setText(Settings.DateFormat);
    m_emptyDate->setText(Settings.EmptyDate);
    m_timeFormat->setText(Settings.TimeFormat);
    m_emptyTime->setText(Settings.EmptyTime);
    m_dateTimeFormat->setText(Settings.DateTimeFormat);
    m_emptyDateTime->setText(Settings.EmptyDateTime);
    m_true->setText(Settings.BoolTrue);
    m_false->setText(Settings.BoolFalse);
}

XmlFormatSettings TXmlImportWizardAdvancedForm::Settings() const
{
    // Starts from a fresh object, not from the one given to SetSettings. A field added to
    // XmlFormatSettings must be handled in both methods, or it comes back here with its default
    // and the caller loses its value.
    XmlFormatSettings settings;
    // An emptied box is a valid answer and gives the null character.
    settings.ThousandSeparator = FirstCharacter(m_thousand);
    settings.DecimalSeparator = FirstCharacter(m_decimal);
    settings.DateFormat = m_dateFormat->text();
    settings.EmptyDate = m_emptyDate->text();
    settings.TimeFormat = m_timeFormat->text();
    settings.EmptyTime = m_emptyTime->text();
    settings.DateTimeFormat = m_dateTimeFormat->text();
    settings.EmptyDateTime = m_emptyDateTime->text();
    settings.BoolTrue = m_true->text();
    settings.BoolFalse = m_false->text();
    return settings;
}
