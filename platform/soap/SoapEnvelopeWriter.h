#pragma once

#include "platform/soap/SoapPortType.h"
#include "platform/soap/SoapValue.h"

#include <QByteArray>
#include <QList>

class SoapRegistry;

// Writes the SOAP 1.1 request envelope of one call, declared and encoded in
// the port type's message encoding. Characters the encoding cannot hold
// are written as character references.
//
// RPC style: the operation's element in the port type's namespace holds one
// unqualified element per parameter, named after it. Encoded use adds the
// SOAP encoding style and xsi:type on every value (xsd scalars, records as
// their XML type in their namespace, arrays as SOAP-ENC arrays with their
// arrayType). Document style: the single record parameter's element,
// named by its XML type name in its namespace, is the whole body.
//
// Records: fields in field order; literal use qualifies them with the
// record type's namespace, encoded use leaves them unqualified. Optional
// fields are written only when their flag is set. A value without an
// object (a date, decimal or record left empty) is written as xsi:nil in
// encoded use and for nillable fields, and left out otherwise. An array is
// an element holding one item element per entry.
class SoapEnvelopeWriter
{
public:
    static QByteArray Write(const SoapRegistry &registry, const SoapPortType &portType,
                            const SoapOperation &operation, const QList<SoapValue> &arguments);

    // The text in the encoding, with character references for what the
    // encoding cannot hold (text must hold no markup-significant
    // characters in those places, which escaped XML text never does).
    static QByteArray Encode(const QString &text, const QByteArray &encoding);
};
