#pragma once

class TConnectionTXT;

// The settings frame of the text-file kind works on a copy of the whole
// connection, which the connection fills and takes back.
class ITxtTablesFrame
{
public:
    virtual ~ITxtTablesFrame() = default;
    virtual TConnectionTXT *EditedConnection() = 0;
    // The copy was replaced: the frame shows it again.
    virtual void ConnectionChanged() = 0;
};
