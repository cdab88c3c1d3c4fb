/*
 * Finds an operation by its exact, case-sensitive name; the returned reference points into
 * Operations and lasts no longer than that list's entry.
 */
#include "platform/soap/SoapPortType.h"

#include "core/support/Exception.h"
#include "platform/soap/SoapTexts.h"

const SoapOperation &SoapPortType::Operation(const QString &name) const
{
    for (const SoapOperation &operation : Operations)
        if (operation.Name == name)
            return operation;
    throw Exception(SoapTexts::UnknownOperation.arg(name, Name));
}
