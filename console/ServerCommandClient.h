#pragma once

#include <QByteArray>

// Sends one administrative command to the server on this machine: a POST
// of the JSON body to 127.0.0.1 on the trigger file's port, with time-outs
// of seconds. Returns the reply's body; a failed request raises EHttpError.
QByteArray PostServerCommand(int Port, const QByteArray &Json);
