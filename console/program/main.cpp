/*
 * Runs the console between its start and end calls, with the application object made first. A
 * std::exception from the instance check, the form or the event loop ends in a message and exit
 * code 1; a second start ends with 0.
 */
#include "console/ConsoleProgram.h"
#include "console/ConsoleTexts.h"
#include "console/SingleInstance.h"
#include "console/TJuxScriptConfigureMainForm.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    StartConsoleProgram();
    int result = 0;
    try {
        // One console per machine: a second start wakes the first and ends.
        SingleInstance instance;
        if (instance.InstanceAlreadyRunning(ConsoleTexts::InstanceName)) {
            InfoMsg(ConsoleTexts::AlreadyRunning);
            SingleInstance::ActivatePreviousInstance(ConsoleTexts::InstanceName);
        } else {
            TJuxScriptConfigureMainForm form;
            // The form is the context object, so the connection ends with it; declared after
            // instance, it is destroyed first.
            QObject::connect(&instance, &SingleInstance::activationRequested, &form,
                             [&form] { BringToFront(&form); });
            form.show();
            result = QApplication::exec();
        }
    } catch (const std::exception &error) {
        ErrorMsg(QString::fromUtf8(error.what()));
        result = 1;
    }
    EndConsoleProgram();
    return result;
}
