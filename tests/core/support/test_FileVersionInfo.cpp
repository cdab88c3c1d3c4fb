/*
 * Covers the ordering of version texts and the reading of version details from a file. The running
 * test program serves as the file that has a version, and an empty temporary file as the one that
 * has none.
 */
#include "core/support/FileVersionInfo.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <gtest/gtest.h>

TEST(IsOlderVersion, ComparesPartsAsNumbers)
{
    struct Case { QString a; QString b; bool older; };
    const Case cases[] = {
        {"2.0.9.0", "2.0.10.0", true},
        {"2.0.10.0", "2.0.9.0", false},
        {"2.0.9.0", "2.0.9.0", false},
        {"1.9", "2.0.0.0", true},
        {"2.0", "2.0.0.1", true},
        {"2.0.0.0", "2.0", false},
        {"", "0.0.0.1", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOlderVersion(c.a, c.b), c.older) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(FileVersionInfo, TheRunningProgramHasTheBuildVersion)
{
    // The /proc entry is a symbolic link, so it is resolved to the real path of the program first.
    const QString self = QFileInfo("/proc/self/exe").canonicalFilePath();
    TFileVersionInfo info;
    info.GetInfoFor(self);
    EXPECT_EQ(info.ProductName, "Brimvale");
    EXPECT_EQ(info.FileVersion().count('.'), 3);
    EXPECT_TRUE(info.DatemModified.isValid());
    // The second argument is how many leading parts to keep; 0 gives an empty text.
    EXPECT_EQ(FileVersionStr(self, 3), info.FileVersion().section('.', 0, 2));
    EXPECT_EQ(FileVersionStr(self, 4), info.FileVersion());
    EXPECT_EQ(FileVersionStr(self, 0), "");
}

TEST(FileVersionInfo, AnyOtherFileHasNoVersion)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    TFileVersionInfo info;
    info.GetInfoFor(file.fileName());
    EXPECT_EQ(info.ProductName, "");
    EXPECT_EQ(info.FileVersion(), "0.0.0.0");
    EXPECT_FALSE(info.DatemModified.isValid());
}
