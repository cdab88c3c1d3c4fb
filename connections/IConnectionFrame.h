#pragma once

class QWidget;
class TConnection;

// A settings frame of a connection kind, as the headless side sees it. The
// frames themselves are widgets in connections/frames, which registers a
// factory per kind (ConnectionFrameFactory); programs without widgets
// register none.
class IConnectionFrame
{
public:
    virtual ~IConnectionFrame() = default;

    virtual TConnection *Connection() const = 0;
    virtual QWidget *Widget() = 0;
};
