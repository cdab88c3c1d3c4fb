#pragma once

#include "connections/ConnectionFrameFactory.h"
#include "connections/IConnectionFrame.h"

#include <QFrame>

// The base of the settings frames of the connection kinds: a frame bound to
// one connection. A kind's frame fills its controls in the connection's
// GetValues and is read back in SetValues.
class TConnectionFrame : public QFrame, public IConnectionFrame
{
    Q_OBJECT

public:
    explicit TConnectionFrame(TConnection *Connection, QWidget *parent = nullptr);

    TConnection *Connection() const override { return m_connection; }
    QWidget *Widget() override { return this; }

private:
    TConnection *m_connection;
};

// Makes TFrame the settings frame of connection class TKind.
template<class TKind, class TFrame>
void RegisterConnectionFrame()
{
    ConnectionFrameFactory::registerFrame(
        QString::fromLatin1(TKind::staticMetaObject.className()),
        [](TConnection *connection) -> IConnectionFrame * { return new TFrame(connection); });
}
