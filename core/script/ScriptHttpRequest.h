#pragma once

#include <QByteArray>
#include <QStringList>

// The HTTP request that started a script run, as the actions that read it
// (the body of an upload, the header lines) see it. The server's protocol
// hands it to the script for the run; runs without a request have none.
struct ScriptHttpRequest
{
    QByteArray Body;
    QStringList RawHeaderLines; // "Name: value", in the order sent
};
