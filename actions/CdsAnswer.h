#pragma once

#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Raises the text of the "Error" element of "database" as the failure
// message; does nothing when there is none. A document whose element is not
// "database" is no answer of the service and raises "Invalid answer ...".
void CheckCdsXmlAnswer(const XmlDocument &Document);

// The checks of an answer to a writing request, in this order: the answer,
// written out as JSON text, holds SuccessText (when one is named): success;
// it holds "Authentication Failed": that failure; otherwise the key
// "message" decides: a non-empty text is the failure message, an empty one
// (or null) success. An answer that is no JSON object, or lacks "message",
// raises "Invalid answer ...". Answer is the body as decoded text.
void CheckCdsJsonAnswer(const QString &Answer, const QString &SuccessText);

// The checked XML answer to a reading request, read in the encoding it
// declares.
class CdsXmlAnswer
{
public:
    explicit CdsXmlAnswer(const QByteArray &Body);

    // The document element "database".
    XmlNode Database() const;
    // Its child elements in document order: rows, tables or fields.
    QList<XmlNode> Elements() const;

private:
    XmlDocument m_document;
};

