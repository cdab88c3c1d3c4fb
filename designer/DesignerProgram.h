#pragma once

// What the designer program sets up before its main window exists: the
// design-mode switch, the message dialogs as the notifier, the save dialogs
// that complete a typed name before they ask about overwriting it, the
// settings of "Shared.ini", and the hook that queues run threads'
// synchronised calls to the user-interface thread.
void StartDesignerProgram();
// Undoes the program-wide set-up (the notifier, the dialogs and the hook).
void EndDesignerProgram();
