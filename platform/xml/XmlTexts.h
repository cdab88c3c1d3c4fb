/*
 * Holds the message patterns that the XML classes fill in with QString::arg and raise as
 * exceptions.
 */
#pragma once

#include <QString>

// The messages of the XML document model.
namespace XmlTexts {

inline const QString ParseError = QStringLiteral("XML parse error at offset %1: %2");
// Filled by one two-argument arg call, so a "%2" inside the path is not taken for a placeholder.
inline const QString CannotOpenFile = QStringLiteral("Cannot open file %1: %2");
inline const QString NoTextValue = QStringLiteral("XML node %1 has no text value");
inline const QString InvalidName = QStringLiteral("Invalid XML node name \"%1\"");
inline const QString SecondDocumentElement
    = QStringLiteral("The XML document already has the document element %1");
inline const QString NotAnElement = QStringLiteral("XML node %1 is not an element");

} // namespace XmlTexts
