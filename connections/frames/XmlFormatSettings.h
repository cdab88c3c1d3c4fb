#pragma once

#include <QChar>
#include <QString>

// The number, date, time and Boolean texts of an XML file as the import
// wizard's advanced settings collect them; null characters and empty texts
// until set.
struct XmlFormatSettings
{
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    QString DateFormat;
    QString EmptyDate;
    QString TimeFormat;
    QString EmptyTime;
    QString DateTimeFormat;
    QString EmptyDateTime;
    QString BoolTrue;
    QString BoolFalse;
};
