/*
 * Binds a frame to its connection, keeping a plain pointer.
 */
#include "connections/frames/TConnectionFrame.h"

TConnectionFrame::TConnectionFrame(TConnection *Connection, QWidget *parent)
    : QFrame(parent)
    , m_connection(Connection)
{
}
