#include "server/module/Heartbeat.h"

#include "core/files/FileUtils.h"
#include "server/ServerTexts.h"

#include <QLocalSocket>

void SendHeartbeat(char Value)
{
    QLocalSocket socket;
    // A full path in the product data folder: the service and the console
    // meet there whatever temporary folders their sessions have.
    socket.connectToServer(ProductDataPath() + ServerTexts::PipeName);
    if (!socket.waitForConnected(10))
        return;
    socket.write(&Value, 1);
    if (socket.waitForBytesWritten(500))
        socket.waitForReadyRead(500);
    socket.abort();
}
