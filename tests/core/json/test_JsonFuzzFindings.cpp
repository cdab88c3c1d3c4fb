#include "tests/core/json/JsonFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Inputs that the JSON reader's fuzz target kept: each must still fail
// cleanly or round-trip.
TEST(JsonFuzzFindings, EveryKeptInputHoldsTheReadersPromises)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/json/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(CheckJsonText(QString::fromUtf8(file.readAll()))) << name.toStdString();
    }
}
