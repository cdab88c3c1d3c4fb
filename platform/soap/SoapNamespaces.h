/*
 * Holds the namespace URIs that the envelope and its type attributes refer to. XML compares them
 * as plain text, so they must match character for character.
 */
#pragma once

#include <QString>

// The namespaces of SOAP 1.1 messages.
namespace SoapNamespaces {

inline const QString Envelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString Encoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString Schema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString SchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

} // namespace SoapNamespaces
