#include "actions/TSleepAction.h"

#include <QThread>

void TSleepAction::Execute()
{
    // A negative interval pauses not at all.
    if (Interval > 0)
        QThread::msleep(unsigned(Interval));
    LogExecuted(ActionTexts::SleepMs.arg(Interval));
}
