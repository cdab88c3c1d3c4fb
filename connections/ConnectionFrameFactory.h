#pragma once

#include <QString>

#include <functional>

class IConnectionFrame;
class TConnection;

// Makes the settings frame of a connection kind. The widget library
// registers one maker per kind class name at program start; the connection
// asks here in CreateEditFrame.
class ConnectionFrameFactory
{
public:
    using Maker = std::function<IConnectionFrame *(TConnection *connection)>;

    static void registerFrame(const QString &className, Maker maker);
    // A new frame bound to the connection, owned by the caller; nullptr
    // when no frame is registered for its class.
    static IConnectionFrame *create(TConnection *connection);
};
