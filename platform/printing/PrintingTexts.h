/*
 * Message templates for failures in the printing code; the throwing code fills the numbered places
 * with arg().
 */
#pragma once

#include <QString>

// Messages of the print system layer.
namespace PrintingTexts {

inline const QString PrinterNotFound = QStringLiteral("The print system has no printer named %1.");
inline const QString JobNotCreated = QStringLiteral("The printer %1 did not accept the print job: %2");
// %1 is the job id, %2 the printer, %3 the print system's error text.
inline const QString JobNotSent = QStringLiteral("The print job %1 could not be sent to the printer %2: %3");

inline const QString NoJobFile = QStringLiteral("No temporary file for the print job: %1");

} // namespace PrintingTexts
