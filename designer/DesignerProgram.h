#pragma once

// What the designer program sets up before its main window exists: the
// design-mode switch, the message dialogs as the notifier, and the hook that
// hands run threads' synchronised calls to the user-interface thread.
void StartDesignerProgram();
// Undoes the program-wide set-up (the notifier and the hook).
void EndDesignerProgram();
