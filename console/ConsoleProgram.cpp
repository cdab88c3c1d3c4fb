/*
 * Sets up and takes down the program-wide state of the console. StartConsoleProgram installs the
 * notifier before the settings are loaded, so that messages from the later steps already go
 * through it.
 */
#include "console/ConsoleProgram.h"

#include "actions/RegisterActionClasses.h"
#include "connections/ConnectionRegistry.h"
#include "console/TMobileAppTriggerEditor.h"
#include "console/TTimerTriggerEditor.h"
#include "core/gui/MessageBoxNotifier.h"
#include "core/script/SharedSettings.h"
#include "core/support/Notifier.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTimeTrigger.h"
#include "server/TriggerRegistry.h"

#include <mutex>

void RegisterConsoleClasses()
{
    static std::once_flag once;
    // A second caller on another thread waits until the first is done; if the registration throws,
    // the next call tries again.
    std::call_once(once, [] {
        RegisterConnections();
        // The registry sorts the kinds by description.
        RegisterJuxScriptTrigger<TTimeTrigger>(&TTimerTriggerEditor::staticMetaObject);
        RegisterJuxScriptTrigger<TMobileAppTrigger>(&TMobileAppTriggerEditor::staticMetaObject);
        RegisterActionClasses();
    });
}

void StartConsoleProgram()
{
    // Only the exact text "1" keeps the dialogs away.
    if (qEnvironmentVariable("BRIMVALE_MESSAGES_TO_STDERR") != QLatin1String("1"))
        InstallNotifier(std::make_shared<MessageBoxNotifier>());
    LoadSharedSettings();
    RegisterConsoleClasses();
}

void EndConsoleProgram()
{
    // The registered classes and loaded settings stay.
    InstallNotifier(nullptr);
}
