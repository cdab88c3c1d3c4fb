/*
 * Turns whatever a command throws into a message or silence plus a false result, so callers can
 * tell a finished command from a stopped one.
 */
#include "core/gui/CommandGuard.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"

#include <exception>

bool RunCommand(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        ErrorMsg(e.message());
    } catch (const std::exception &e) {
        ErrorMsg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ErrorMsg(QStringLiteral("Unknown error"));
    }
    return false;
}
