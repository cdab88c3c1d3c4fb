#pragma once

#include "platform/soap/SoapPortType.h"

#include <QString>
#include <QStringList>

// What the two point-of-sale services' operations share.

// The SOAP action of an operation: the service's address, its path made to
// end in "/index.php/" (without query or fragment), followed by the
// operation's name. An address whose path ends in "/index.php" gains the
// slash; any other path gains "index.php/".
QString OpenSolutionSoapAction(const QString &serviceAddress, const QString &operation);

// An operation whose parameters and result are texts, with that SOAP action.
SoapOperation OpenSolutionOperation(const QString &name, const QStringList &parameters,
                                    const QString &serviceAddress);
