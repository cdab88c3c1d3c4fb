#include "server/module/Heartbeat.h"

#include "server/ServerTexts.h"

#include <QLocalSocket>

void SendHeartbeat(char Value)
{
    QLocalSocket socket;
    socket.connectToServer(ServerTexts::PipeName);
    if (!socket.waitForConnected(10))
        return;
    socket.write(&Value, 1);
    if (socket.waitForBytesWritten(500))
        socket.waitForReadyRead(500);
    socket.abort();
}
