/*
 * Checks file digests against known MD5 values, for an empty, a short and a large file, and
 * expects an exception when the file does not exist.
 */
#include "core/support/FileMD5.h"

#include "core/support/Exception.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// Each call overwrites the same file. The local QFile closes on return, so the content is written
// out before the digest is taken.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString name = dir.filePath("data.bin");
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return name;
}
} // namespace

TEST(FileMD5, KnownDigestsInUpperCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(FileMD5(writeFile(dir, "")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(FileMD5(writeFile(dir, "abc")), "900150983CD24FB0D6963F7D28E17F72");
    // Larger than any read chunk, so the digest covers several reads.
    EXPECT_EQ(FileMD5(writeFile(dir, QByteArray(1000000, 'a'))), "7707D6AE4E027C70EEA2A935C2296F21");
}

TEST(FileMD5, AMissingFileRaises)
{
    EXPECT_THROW(FileMD5("/nonexistent/file"), Exception);
}
