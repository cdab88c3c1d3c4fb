#pragma once

#include "core/values/RegionalSettings.h"

#include <QChar>
#include <QString>

// The number, date, time and Boolean texts of a text file as the import
// wizard collects them, with the wizard's defaults: the program's regional
// separators, "#0.00", "dd.mm.yyyy", "hh:nn:ss", "T" and "F".
struct TxtFormatSettings
{
    QString FloatFormat = QStringLiteral("#0.00");
    QChar ThousandSeparator = RegionalSettings::program().ThousandSeparator;
    QChar DecimalSeparator = RegionalSettings::program().DecimalSeparator;
    QString DateFormat = QStringLiteral("dd.mm.yyyy");
    QString EmptyDate;
    QString TimeFormat = QStringLiteral("hh:nn:ss");
    QString EmptyTime;
    QString BoolTrue = QStringLiteral("T");
    QString BoolFalse = QStringLiteral("F");
    bool TrimStrings = false;
};
