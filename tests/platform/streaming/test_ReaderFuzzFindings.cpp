#include "ReaderFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Inputs that the reader's fuzz target kept (one per way a read ends, and a
// spread of texts that read through) and the seeds it started from: each
// still passes its checks, and ends as its name says ("parser-...",
// "classnotfound-...", "readerror-...", "read-...").
TEST(ReaderFuzzFindings, EveryStoredInputPassesTheFuzzChecks)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/streaming/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        EXPECT_EQ(checkReaderOn(data).toStdString(), "") << name.toStdString();
        EXPECT_EQ(readerOutcome(data).toStdString(), name.section(u'-', 0, 0).toStdString())
            << name.toStdString();
    }
}
