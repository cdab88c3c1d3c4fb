#pragma once

#include "platform/streaming/StreamObject.h"

// Action secrets (the properties an action class names in its class info
// "SecretProperties", such as a mail or FTP password) in script text: kept
// in the stored form of script secrets (StorePassword), so that neither a
// script file nor an action copied to the clipboard holds them in clear. A
// script written before holds them plain; they read as they are.

// Turns the secrets of a written tree into their stored form.
void StoreScriptSecrets(StreamObject &Tree);

// Turns stored secrets of a parsed tree back into their values. A damaged
// stored secret is shown through the read-error handler and read as empty.
void RestoreScriptSecrets(StreamObject &Tree);
