#pragma once

#include "connections/TConnection.h"

#include <QStringList>

// A connection kind without SQL whose tables are text tables in memory, so
// that the database actions hand it record filters (no such kind is built
// yet). Every table holds the same typed columns, written with the table's
// own separators and formats whatever the program's regional settings:
//   Name (text), Price (float), Sold (date-time), Qty (integer), Ok (Boolean),
//   Paid (currency)
class TTextTableConnection : public TConnection
{
    Q_OBJECT

public:
    using TConnection::TConnection;

    // The record lines, fields separated by ";", dates as
    // dd.mm.yyyy hh:nn:ss, "." as the decimal separator, T and F.
    static inline QStringList Lines;

    void Open() override { m_active = true; }
    void Close() override { m_active = false; }
    bool GetActive() const override { return m_active; }
    bool SupportsSQL() const override { return false; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    // A memory text table of Lines, filtered by Filter.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;

private:
    bool m_active = false;
};
