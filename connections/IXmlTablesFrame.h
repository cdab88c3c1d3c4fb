#pragma once

class TConnectionXML;

// The settings frame of the XML-file kind works on a copy of the whole
// connection, which the connection fills and takes back.
class IXmlTablesFrame
{
public:
    virtual ~IXmlTablesFrame() = default;
    virtual TConnectionXML *EditedConnection() = 0;
    // The copy was replaced: the frame shows it again.
    virtual void ConnectionChanged() = 0;
};
