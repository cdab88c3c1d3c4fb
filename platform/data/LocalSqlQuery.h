#pragma once

#include "platform/data/TQueryDataSet.h"

#include <vector>

// A query of the in-memory SQL engine. A result column taken from a table
// column has that column's declared type, and reads back as the field type
// the type stands for (LocalSqlTypes): a DATE column gives date-times, a
// BOOLEAN column Booleans, a CURRENCY column Currency values. Columns the
// statement computes, and declared types the engine does not know, are
// typed by the driver.
class LocalSqlQuery : public TQueryDataSet
{
    Q_OBJECT

public:
    using TQueryDataSet::TQueryDataSet;

protected:
    void DescribeColumns(const QSqlQuery &Query) override;
    Variant ColumnValue(int Column, const QVariant &Value) const override;

private:
    std::vector<TFieldType> m_declared; // ftUnknown: as the driver reads it
};
