#pragma once

class TLocalTables;

// The settings frame of the local-table kind holds its own copy of the
// table definitions, which the connection fills and reads back.
class ILocalTablesFrame
{
public:
    virtual ~ILocalTablesFrame() = default;
    virtual TLocalTables *EditedTables() = 0;
    // The copy was replaced: the frame shows it again.
    virtual void TablesChanged() = 0;
};
