#include "tests/platform/data/DbfFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Inputs that the dBASE reader's fuzz target kept: each must still read
// through or fail with EDBFException.
TEST(DbfFuzzFindings, EveryKeptInputHoldsTheReadersPromises)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/dbf/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(CheckDbfBytes(file.readAll())) << name.toStdString();
    }
}
