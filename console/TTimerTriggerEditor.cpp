/*
 * Adds a schedule page to the common trigger editor and moves its values between the controls and
 * a time trigger. The base form drives it: loading fills the page before the dialog shows, and on
 * OK the check runs before the save, so the save can rely on texts that parse. A time of day
 * travels as a double, a fraction of a day, and becomes text just for the combo box. The tick for
 * a reset is no property of the trigger; it goes into a separate ini file of the server file.
 */
#include "console/TTimerTriggerEditor.h"

#include "console/ConsoleTexts.h"
#include "console/InputChecks.h"
#include "core/files/IniFile.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornServerFile.h"
#include "server/TTimeTrigger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Hours and minutes with the regional time separator.
const QString TimePattern = QStringLiteral("hh:nn");

// Takes a fraction of a day: 0.5 gives twelve hours and zero minutes.
QString timeText(double time)
{
    return DateTimeFormat::format(time, TimePattern);
}

// Casts the base class pointer with a check, so a trigger of another kind, or null, raises instead
// of being read as a time trigger.
TTimeTrigger *timeTrigger(TJuxtornTrigger *trigger)
{
    auto *result = qobject_cast<TTimeTrigger *>(trigger);
    if (!result)
        throw Exception(QStringLiteral("The timer trigger editor edits time triggers only"));
    return result;
}

} // namespace

TTimerTriggerEditor::TTimerTriggerEditor(QWidget *parent)
    : TTriggerEditForm(parent)
{
    setObjectName(QStringLiteral("TTimerTriggerEditor"));
    QFormLayout *form = AddPage(ConsoleTexts::Details, ConsoleTexts::Details);

    m_interval = new QRadioButton(ConsoleTexts::IntervalLabel);
    m_interval->setObjectName(QStringLiteral("rbInterval"));
    m_interval->setChecked(true);
    m_intervalEdit = new QLineEdit;
    m_intervalEdit->setObjectName(QStringLiteral("eInterval"));
    auto *intervalRow = new QHBoxLayout;
    intervalRow->addWidget(m_intervalEdit);
    intervalRow->addWidget(new QLabel(ConsoleTexts::Minutes));
    form->addRow(m_interval, intervalRow);

    m_everyDay = new QRadioButton(ConsoleTexts::EveryDayAt);
    m_everyDay->setObjectName(QStringLiteral("rbEveryDay"));
    m_time = new QComboBox;
    m_time->setObjectName(QStringLiteral("eTime"));
    m_time->setEditable(true);
    // Offers the full hours as fractions of a day, so hour 13 becomes 13/24. The box stays
    // editable for times in between.
    for (int hour = 0; hour < 24; ++hour)
        m_time->addItem(timeText(hour / 24.0));
    m_time->setCurrentText(timeText(1 / 24.0));
    form->addRow(m_everyDay, m_time);

    // The position in m_days is the day number handed to DayBit on load and save, so the order of
    // DayNames must match those bits.
    for (int day = 0; day < ConsoleTexts::DayNames.size(); ++day) {
        auto *box = new QCheckBox(ConsoleTexts::DayNames[day]);
        box->setObjectName(QStringLiteral("cb") + ConsoleTexts::DayNames[day]);
        m_days += box;
        form->addRow(box);
    }
    m_reset = new QCheckBox(ConsoleTexts::Reset);
    m_reset->setObjectName(QStringLiteral("cbReset"));
    form->addRow(m_reset);
    setWindowTitle(ConsoleTexts::TimerTriggerCaption);
}

double TTimerTriggerEditor::ReadTime(const QString &Text)
{
    return DateTimeFormat::textToTime(Text.trimmed());
}

void TTimerTriggerEditor::CheckInput()
{
    TTriggerEditForm::CheckInput();
    // The interval must be an integer even when the daily schedule is chosen, because saving
    // writes both values whichever button is checked.
    CheckRequiredEdit(m_intervalEdit, ConsoleTexts::InsertInterval);
    CheckIntegerEdit(m_intervalEdit);
    // The time is read when the trigger is written; a text that is no time
    // stops the confirmation here, before anything changed.
    try {
        ReadTime(m_time->currentText());
    } catch (const EConvertError &error) {
        FailCheck(m_time, error.message());
    }
}

void TTimerTriggerEditor::LoadFromTrigger()
{
    TTriggerEditForm::LoadFromTrigger();
    const TTimeTrigger *trigger = timeTrigger(Trigger);
    m_intervalEdit->setText(QString::number(trigger->Interval));
    try {
        m_time->setCurrentText(timeText(trigger->Time));
    } catch (const EConvertError &) {
        // A time out of range keeps the default of the box.
    }
    (trigger->TimeType == TTimeTrigger::ttInterval ? m_interval : m_everyDay)->setChecked(true);
    // Sets each box either way, so a day missing from the trigger is also unticked.
    for (int day = 0; day < m_days.size(); ++day)
        m_days[day]->setChecked(trigger->Days.testFlag(TTimeTrigger::DayBit(day)));
}

void TTimerTriggerEditor::SaveToTrigger()
{
    // Both read before the first write (CheckInput has checked them).
    int interval = 0;
    ReadInteger(m_intervalEdit->text(), &interval);
    const double time = ReadTime(m_time->currentText());

    // The base writes the entered name first, so the reset marker below is filed under that name
    // and not the old one.
    TTriggerEditForm::SaveToTrigger();
    TTimeTrigger *trigger = timeTrigger(Trigger);
    trigger->TimeType = m_interval->isChecked() ? TTimeTrigger::ttInterval : TTimeTrigger::ttEveryDay;
    trigger->Interval = interval;
    trigger->Time = time;
    // Starts from an empty set, so days unticked in the dialog drop out of the trigger.
    TTimeTrigger::TDaysOfWeek days;
    for (int day = 0; day < m_days.size(); ++day) {
        if (m_days[day]->isChecked())
            days |= TTimeTrigger::DayBit(day);
    }
    trigger->Days = days;
    if (m_reset->isChecked() && ActiveServerFile) {
        IniFile marker(ActiveServerFile->ResetFileName());
        marker.writeString(ServerTexts::ResetSection, trigger->Name(), QStringLiteral("1"));
    }
}
