#pragma once

#include <QStringList>

// What unixODBC knows on this machine: the names of the data sources (user
// and system) and of the installed drivers, in the driver manager's order.
// Empty when there are none or the driver manager cannot answer.
QStringList OdbcDataSources();
QStringList OdbcDrivers();

// The connection strings for a data source or a driver chosen from those
// lists: "DSN=name", and "DRIVER={name};" for the user to complete.
QString OdbcDataSourceString(const QString &DataSource);
QString OdbcDriverString(const QString &Driver);
