#include "tests/platform/richtext/RtfFuzzCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Inputs that the RTF reader's fuzz target kept (and its seeds): each must
// still read and lay out.
TEST(RtfFuzzFindings, EveryKeptInputReads)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/richtext/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(CheckRtfInput(file.readAll())) << name.toStdString();
    }
}
