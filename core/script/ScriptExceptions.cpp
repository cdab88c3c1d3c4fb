/*
 * Builds the fixed texts of two run exceptions and turns the exception in flight into a message.
 */
#include "core/script/ScriptExceptions.h"

#include "core/support/CoreTexts.h"

EBreakpointStopException::EBreakpointStopException()
    : Exception(QString())
{
}

EScriptBusy::EScriptBusy()
    : Exception(CoreTexts::ScriptAlreadyRunning)
{
}

QString CurrentExceptionMessage()
{
    try {
        // Rethrows to sort by type; outside a handler this would terminate the program.
        throw;
    } catch (const Exception &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return CoreTexts::UnknownRunError;
    }
}
