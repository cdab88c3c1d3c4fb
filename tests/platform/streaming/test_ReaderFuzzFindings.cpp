#include "ReaderFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every input that the reader's fuzz target once failed on, and the seeds it
// started from, still pass its checks.
TEST(ReaderFuzzFindings, EveryStoredInputPassesTheFuzzChecks)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/streaming/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(checkReaderOn(file.readAll()).toStdString(), "") << name.toStdString();
    }
}
