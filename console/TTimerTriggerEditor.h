#pragma once

#include "console/TTriggerEditForm.h"

#include <QList>

class QRadioButton;

// The editor of time triggers: adds the page "Details" with the schedule
// (every Interval minutes, or every day at a time on the ticked days) and
// the "Reset" box that makes the server forget the trigger's last start.
class TTimerTriggerEditor : public TTriggerEditForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTimerTriggerEditor(QWidget *parent = nullptr);

    // The time of day in a text of the regional time format, as a
    // date-time; raises EConvertError.
    static double ReadTime(const QString &Text);

protected:
    void CheckInput() override;
    void LoadFromTrigger() override;
    void SaveToTrigger() override;

private:
    QRadioButton *m_interval;
    QLineEdit *m_intervalEdit;
    QRadioButton *m_everyDay;
    QComboBox *m_time;
    QList<QCheckBox *> m_days;
    QCheckBox *m_reset;
};
