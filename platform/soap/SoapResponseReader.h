#pragma once

#include "platform/soap/SoapPortType.h"
#include "platform/soap/SoapValue.h"

#include <QByteArray>

class SoapRegistry;

// Reads the answer envelope of one call into the operation's result.
//
// The bytes are decoded in the encoding the XML declaration names (else the
// charset of the answer's Content-Type, else UTF-8) and parsed without
// loading anything from outside. Element names are matched by their local
// names, whatever prefix they carry. A Fault as the body's first element
// raises ESOAPFault.
//
// RPC style: the body's first element is the response element; its child
// named by the operation's result name (else its first child element) is
// the result. Document style: the body's first element is the result
// record. Records take their fields by element name; an element left out,
// or one marked xsi:nil, leaves the field's flag unset and its empty value.
// An array is the element holding its items, whatever the items' names (a
// SOAP-encoded array or a literal list); a missing array is an empty one.
// SOAP-encoded references (href="#id") are followed within the body.
// Unknown elements are skipped.
class SoapResponseReader
{
public:
    static SoapValue Read(const SoapRegistry &registry, const SoapPortType &portType, const SoapOperation &operation,
                          const QByteArray &bytes, const QByteArray &contentTypeCharset = QByteArray());
};
