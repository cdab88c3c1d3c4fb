/*
 * Builds the exception with the fixed abstract-error text from ConnectionTexts.
 */
#include "connections/EAbstractError.h"

#include "connections/ConnectionTexts.h"

EAbstractError::EAbstractError()
    : Exception(ConnectionTexts::AbstractError)
{
}
