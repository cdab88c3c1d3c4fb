/*
 * Runs CopyFileError on real files in a temporary folder that each test gets anew from the
 * fixture. A test writes its inputs, makes the copy, and then checks the returned errno value (0
 * for success), the content at the destination and the listing of the folder. The three checks
 * belong together: a refused or failed copy must report its code and also leave the old content
 * and the listing as they were.
 */
#include "core/files/FileCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class FileCopy : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // The assertion ends only this helper, not the calling test, which then goes on with a file
    // that was not written.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as "<missing>", so a failed comparison tells it apart
    // from an empty file.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every entry of the folder, hidden ones too: no temporary file may stay.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileCopy, CopiesTheBytesPermissionsAndModificationTime)
{
    // Larger than one read, so the copy loops.
    QByteArray bytes(300 * 1024, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    write("source.bin", bytes);
    QFile source(path("source.bin"));
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so equal
    // permissions show that they were copied.
    ASSERT_TRUE(source.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QDateTime stamp = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    ASSERT_TRUE(source.open(QIODevice::ReadWrite));
    // The time is set after the bytes are written, since a later write would move it again;
    // setFileTime needs the file open.
    ASSERT_TRUE(source.setFileTime(stamp, QFileDevice::FileModificationTime));
    source.close();

    EXPECT_EQ(CopyFileError(path("source.bin"), path("copy.bin"), false), 0);
    EXPECT_EQ(read("copy.bin"), bytes);
    const QFileInfo copy(path("copy.bin"));
    EXPECT_EQ(copy.lastModified(), stamp);
    EXPECT_EQ(copy.permissions(), QFileInfo(path("source.bin")).permissions());
    EXPECT_EQ(entries(), (QStringList{"copy.bin", "source.bin"}));
}

TEST_F(FileCopy, ReplacesAnExistingFileOnlyWithOverwrite)
{
    write("source.txt", "new");
    write("target.txt", "old");
    // The refusal comes first, while "old" can still prove that the target was not touched.
    EXPECT_EQ(CopyFileError(path("source.txt"), path("target.txt"), false), EEXIST);
    EXPECT_EQ(read("target.txt"), "old");
    EXPECT_EQ(CopyFileError(path("source.txt"), path("target.txt"), true), 0);
    EXPECT_EQ(read("target.txt"), "new");
    EXPECT_EQ(entries(), (QStringList{"source.txt", "target.txt"}));
}

TEST_F(FileCopy, RefusesWhatIsNoFileCopy)
{
    write("source.txt", "data");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // elsewhere.txt is not created, so the link dangles. A check that follows links would find
    // nothing at link.txt; EEXIST shows that the link itself counts as an existing destination.
    ASSERT_TRUE(QFile::link(path("elsewhere.txt"), path("link.txt")));
    struct Case
    {
        const char *name;
        QString source, destination;
        bool overwrite;
        int error;
    };
    // Overwrite is true except for the link, so the other errors cannot come from a destination
    // that merely exists.
    const Case cases[] = {
        {"missing source", path("none.txt"), path("out.txt"), true, ENOENT},
        {"source is a folder", path("folder"), path("out.txt"), true, EISDIR},
        {"destination is a folder", path("source.txt"), path("folder"), true, EISDIR},
        {"destination names a folder", path("source.txt"), path("folder") + "/", true, EISDIR},
        {"a link without overwrite", path("source.txt"), path("link.txt"), false, EEXIST},
        {"folder of the destination missing", path("source.txt"), path("none/out.txt"), true, ENOENT},
        {"empty destination", path("source.txt"), QString(), true, ENOENT},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CopyFileError(test.source, test.destination, test.overwrite), test.error);
    }
    // None of the refused copies may have made out.txt, replaced the link or put a file into the
    // folder.
    EXPECT_EQ(entries(), (QStringList{"folder", "link.txt", "source.txt"}));
    EXPECT_TRUE(QDir(path("folder")).isEmpty());
}

// A source that fails while it is read, after the temporary file exists:
// the destination keeps its content and nothing is left behind.
TEST_F(FileCopy, AFailureHalfWayLeavesTheDestinationAsItWas)
{
    write("target.txt", "keep me");
    // The process's own memory reads as a regular file whose first page
    // cannot be read.
    const int error = CopyFileError("/proc/self/mem", path("target.txt"), true);
    // Overwrite is true, so the existing target does not stop the copy early with EEXIST; the
    // error comes from the read.
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(read("target.txt"), "keep me");
    EXPECT_EQ(entries(), QStringList{"target.txt"});
}
