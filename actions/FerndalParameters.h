#pragma once

#include "platform/xml/XmlNode.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class XmlDocument;

// The parameters of one call of the receiving services, read from an
// element of the parameters document: each parameter is the child element
// of that exact name, and its text is the value. A missing element fails;
// an element with empty text has no value, and reading it fails as a Null
// converted to text or to a number fails.
class FerndalParameters
{
public:
    explicit FerndalParameters(const XmlNode &element)
        : m_element(element)
    {
    }

    // The top-level element "Parameters" of the document; raises when it has
    // none.
    static FerndalParameters Of(const XmlDocument &document);

    const XmlNode &Element() const { return m_element; }

    // The text as it stands.
    QString Text(const QString &name) const;
    // The text, empty when the element holds none (the element must exist).
    QString OptionalText(const QString &name) const;
    // The regional variant conversion of the text to a floating-point number.
    double Float(const QString &name) const;
    // StrToNumLocal: either decimal separator is accepted.
    double NumberLocal(const QString &name) const;
    // GuessStrToDate without a format, as a date, and as a date-time (at
    // midnight, local time).
    QDate Date(const QString &name) const;
    QDateTime DateTime(const QString &name) const;

private:
    XmlNode Child(const QString &name) const;
    // The text of a parameter that must have a value; target names the kind
    // it is read as.
    QString Value(const QString &name, const QString &target) const;

    XmlNode m_element;
};
