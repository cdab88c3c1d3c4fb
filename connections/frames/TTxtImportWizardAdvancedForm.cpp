#include "connections/frames/TTxtImportWizardAdvancedForm.h"

#include "connections/ConnectionTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *Box(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox *Check(QWidget *parent, const QString &caption, const char *name)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void Page(QTabWidget *tabs, const QString &caption, const QList<std::pair<QString, QWidget *>> &rows)
{
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    for (const auto &[label, box] : rows) {
        box->setParent(page);
        if (label.isEmpty())
            form->addRow(box);
        else
            form->addRow(label, box);
    }
    tabs->addTab(page, caption);
}

QChar FirstCharacter(const QLineEdit *Box)
{
    return Box->text().isEmpty() ? QChar() : Box->text().front();
}

QString CharacterText(QChar Character)
{
    return Character.isNull() ? QString() : QString(Character);
}

} // namespace

TTxtImportWizardAdvancedForm::TTxtImportWizardAdvancedForm(QWidget *parent)
    : QDialog(parent)
    , m_thousand(Box(this, "eThousandSeparator"))
    , m_decimal(Box(this, "eDecimalSeparator"))
    , m_floatFormat(Box(this, "eFloatFormat"))
    , m_dateFormat(Box(this, "eDateFormat"))
    , m_emptyDate(Box(this, "eEmptyDate"))
    , m_timeFormat(Box(this, "eTimeFormat"))
    , m_emptyTime(Box(this, "eEmptyTime"))
    , m_true(Box(this, "eBoolTrue"))
    , m_false(Box(this, "eBoolFalse"))
    , m_csvFormat(Check(this, ConnectionTexts::TxtAdvancedCsvFormat, "cbCsvFormat"))
    , m_trimStrings(Check(this, ConnectionTexts::TxtAdvancedTrimStrings, "cbTrimStrings"))
{
    using namespace ConnectionTexts;
    setWindowTitle(TxtAdvancedCaption);
    m_thousand->setMaxLength(1);
    m_decimal->setMaxLength(1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    Page(tabs, TxtAdvancedNumbers,
         {{TxtAdvancedThousandSeparator, m_thousand},
          {TxtAdvancedDecimalSeparator, m_decimal},
          {TxtAdvancedFloatFormat, m_floatFormat}});
    Page(tabs, TxtAdvancedDate, {{TxtAdvancedDateFormat, m_dateFormat}, {TxtAdvancedEmptyDate, m_emptyDate}});
    Page(tabs, TxtAdvancedTime, {{TxtAdvancedTimeFormat, m_timeFormat}, {TxtAdvancedEmptyTime, m_emptyTime}});
    Page(tabs, TxtAdvancedBool, {{TxtAdvancedTrueValue, m_true}, {TxtAdvancedFalseValue, m_false}});
    Page(tabs, TxtAdvancedOther, {{QString(), m_csvFormat}, {QString(), m_trimStrings}});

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

bool TTxtImportWizardAdvancedForm::CsvFormat() const
{
    return m_csvFormat->isChecked();
}
