#pragma once

// What the console program sets up before its main window exists: the
// message dialogs as the notifier (or, with $BRIMVALE_MESSAGES_TO_STDERR
// set to 1, the standard error stream and default answers, for unattended
// runs), the settings of "Shared.ini", and the classes that trigger files
// and scripts name: the connection classes, the two trigger kinds with
// their editors, the action classes (without editors, as the server has
// them).
void StartConsoleProgram();
// Undoes the program-wide set-up.
void EndConsoleProgram();

// The trigger kinds with their editors, and the connection and action
// classes; runs once however often it is called.
void RegisterConsoleClasses();
