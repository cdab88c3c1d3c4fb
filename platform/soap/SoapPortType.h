#pragma once

#include "platform/soap/SoapType.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class SoapStyle { Rpc, Document };
enum class SoapUse { Encoded, Literal };

struct SoapParameter
{
    SoapParameter() = default;
    SoapParameter(const QString &name, const SoapType &type)
        : Name(name)
        , Type(type)
    {
    }

    QString Name;
    SoapType Type;
};

// One operation of a port type.
struct SoapOperation
{
    SoapOperation() = default;
    SoapOperation(const QString &name, const QString &soapAction, const QList<SoapParameter> &parameters,
                  const SoapType &result)
        : Name(name)
        , SoapAction(soapAction)
        , Parameters(parameters)
        , Result(result)
    {
    }

    QString Name;
    // Sent quoted in the SOAPAction header; may be empty.
    QString SoapAction;
    QList<SoapParameter> Parameters;
    SoapType Result;
    // RPC style: the element of the answer that holds the result. Any
    // first element is taken when none carries this name.
    QString ResultName = QStringLiteral("return");
};

// An invokable port type. RPC style: the body holds an element named after
// the operation in the port type's namespace with one child per parameter
// (encoded use adds xsi:type attributes and the SOAP encoding style;
// literal use writes the parts plain). Document style: the operation takes
// one record parameter whose element, in its record type's namespace, is
// the whole body; the answer's body element is the result record.
struct SoapPortType
{
    QString Name;
    QString Namespace;
    // The message encoding: "UTF-8", "ISO-8859-1", ... (iconv's names).
    QByteArray Encoding = QByteArrayLiteral("UTF-8");
    SoapStyle Style = SoapStyle::Rpc;
    SoapUse Use = SoapUse::Encoded;
    QList<SoapOperation> Operations;

    // Raises for a name the port type does not have.
    const SoapOperation &Operation(const QString &name) const;
};
