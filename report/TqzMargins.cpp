/*
 * Six lengths share one array; storing a different one ends in the OnChange handler, while copying
 * stays silent.
 */
#include "report/TqzMargins.h"

TqzMargins::TqzMargins(QObject *parent)
    : QObject(parent)
{
}

void TqzMargins::Assign(const TqzMargins &Source)
{
    for (int i = 0; i < 6; ++i)
        FValues[i] = Source.FValues[i];
}

void TqzMargins::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Index must be 0 to 5.
void TqzMargins::SetValue(int Index, int Value)
{
    if (FValues[Index] == Value)
        return;
    FValues[Index] = Value;
    Changed();
}
