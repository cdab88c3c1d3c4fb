/*
 * Holds the message templates of the SOAP client in one place. The numbered placeholders are
 * filled by QString::arg where the error is raised, so a changed text must keep their meaning and
 * order. As inline constants they are one object each for the whole program, however many sources
 * include them.
 */
#pragma once

#include <QString>

// The SOAP client's own messages.
namespace SoapTexts {

inline const QString UnknownRecordType = QStringLiteral("Unknown SOAP record type \"%1\"");
inline const QString UnknownPortType = QStringLiteral("Unknown SOAP port type \"%1\"");
inline const QString UnknownOperation = QStringLiteral("Unknown SOAP operation \"%1\" of port type \"%2\"");
inline const QString UnknownField = QStringLiteral("SOAP record type \"%1\" has no field \"%2\"");
inline const QString AlreadyRegistered = QStringLiteral("SOAP type \"%1\" is already registered");
inline const QString WrongArgumentCount = QStringLiteral("SOAP operation \"%1\" takes %2 arguments, not %3");
// %1 is the kind held and %2 the kind asked for: "SOAP value of kind string where int is
// expected".
inline const QString WrongValueKind = QStringLiteral("SOAP value of kind %1 where %2 is expected");
inline const QString DocumentNeedsRecord
    = QStringLiteral("SOAP operation \"%1\" in document style needs one record parameter and a record or text result");
inline const QString NotAnEnvelope = QStringLiteral("The SOAP answer is no SOAP envelope");
inline const QString NoBody = QStringLiteral("The SOAP answer has no body");
inline const QString EmptyBody = QStringLiteral("The SOAP answer's body is empty");
// %1 is the schema type and %2 the rejected text, as in: Invalid XML Schema decimal value "abc".
inline const QString InvalidValue = QStringLiteral("Invalid XML Schema %1 value \"%2\"");
inline const QString HttpStatus = QStringLiteral("The SOAP server answered with HTTP status %1 %2");
inline const QString NoEndpoint = QStringLiteral("No SOAP endpoint URL is set");
inline const QString UnknownFault = QStringLiteral("Unknown SOAP fault");

} // namespace SoapTexts
