#pragma once

#include "ActionTestSupport.h"

#include "connections/TConnection.h"

#include <QTemporaryDir>

#include <string>

// A script with one database "Shop" on a real server of the kind the test
// is instantiated for (SQLite file, or the PostgreSQL server scripts/test
// starts), holding a table of three items:
//   id  name  price  qty   "Order No"
//   1   Anna  2.5    3     A-1
//   2   Ben   4.25   NULL  B-2
//   3   Cid   NULL   7     C 3
// Without the PostgreSQL variables its tests are skipped, unless CI is set.
class DbActionTest : public ::testing::TestWithParam<std::string>, public ActionScript
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the script's database, opening it when needed.
    void Exec(const QString &sql, const TPrettyParams &params = {});
    // The number of rows of the items table.
    int CountItems();

    QTemporaryDir dir;
    TConnection *connection = nullptr;
    QString items;  // the items table's name, unique to the process
    QString plain;  // a table without an id column: one column "name"
};
