/*
 * Checks the file search, the data and special folders, the splitting of file names, deletion and
 * the folder test. The search tests share a fixture that builds a small tree before each of them,
 * and their expected lists and counts follow from that tree. The data folder tests depend on the
 * environment variable BRIMVALE_DATA, so each first brings it into the state it needs. Tables of
 * cases print the failing mask or path with the assertion.
 */
#include "core/files/FileUtils.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Makes the parent folders first, so "sub/inner/y.TXT" needs no other preparation. The default
// content is one byte long, which the size check in the file info test relies on.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList names(const QList<FoundFile> &found)
{
    QStringList list;
    for (const FoundFile &file : found)
        list.append(file.Name);
    return list;
}

// root: b.txt A.txt c.log .hidden.txt noext d.txt/ (a folder) sub/z.txt
// sub/inner/y.TXT Sub0/a.txt and a link to sub, which is not followed.
class FindFilesTest : public testing::Test
{
protected:
    // Several entries are there to be left out: ab.txt must not match "?.txt", the folder d.txt
    // matches "*.txt" but is no file, and [a].txt shows whether brackets are taken literally. A
    // new file here changes the counts and lists in the tests.
    void SetUp() override
    {
        for (const char *name : {"b.txt", "A.txt", "c.log", ".hidden.txt", "noext", "ab.txt",
                                 "sub/z.txt", "sub/inner/y.TXT", "Sub0/a.txt", "[a].txt"})
            writeFile(root(name));
        QDir().mkpath(root("d.txt"));
        ASSERT_TRUE(QFile::link(root("sub"), root("link")));
    }

    // Without a name the result ends in a slash, which gives the search a folder with a trailing
    // delimiter.
    QString root(const QString &name = {}) const { return m_dir.path() + u'/' + name; }

    QTemporaryDir m_dir;
};

TEST_F(FindFilesTest, ListsFilesOfTheFolderInNameOrderIgnoringCase)
{
    QStringList list;
    // The returned number is that of the files found. "[a].txt" ahead of "A.txt" fits a comparison
    // in lower case, where '[' (0x5B) precedes 'a' (0x61); in upper case it would come last.
    EXPECT_EQ(FindFiles("*.txt", m_dir.path(), false, false, list), 5);
    EXPECT_EQ(list, QStringList({".hidden.txt", "[a].txt", "A.txt", "ab.txt", "b.txt"}));
}

TEST_F(FindFilesTest, RecursiveListsOwnFilesFirstAndNeverFollowsFolderLinks)
{
    QStringList list;
    // Five files of the root and three from below it make 8. Following the link to sub would list
    // z.txt and y.TXT a second time and give 10.
    EXPECT_EQ(FindFiles("*.txt", m_dir.path(), true, true, list), 8);
    EXPECT_EQ(list, QStringList({root(".hidden.txt"), root("[a].txt"), root("A.txt"),
                                 root("ab.txt"), root("b.txt"), root("sub/z.txt"),
                                 root("sub/inner/y.TXT"), root("Sub0/a.txt")}));
}

TEST_F(FindFilesTest, BareNamesInSubFoldersAndAFolderWithTrailingDelimiter)
{
    QStringList list;
    // The mask differs from y.TXT in case and still matches; the result keeps the spelling on disk
    // and carries no folder.
    FindFiles("y.txt", root(), true, false, list);
    EXPECT_EQ(list, QStringList({"y.TXT"}));
}

TEST_F(FindFilesTest, MasksAsOnWindows)
{
    // "*.*" also takes noext, which has no dot. "?" stands for exactly one character, so ab.txt is
    // out. Brackets are plain characters: as a character class, "[a].txt" would look for a.txt
    // instead.
    const struct
    {
        const char *mask;
        QStringList expected;
    } cases[] = {
        {"*.*", {".hidden.txt", "[a].txt", "A.txt", "ab.txt", "b.txt", "c.log", "noext"}},
        {"?.txt", {"A.txt", "b.txt"}},
        {"[a].txt", {"[a].txt"}},
        {"A*", {"A.txt", "ab.txt"}},
        {"*.none", {}},
    };
    for (const auto &c : cases) {
        QStringList list;
        FindFiles(c.mask, m_dir.path(), false, false, list);
        EXPECT_EQ(list, c.expected) << c.mask;
    }
}

TEST_F(FindFilesTest, AttributesAreAttachedOnlyWhenAskedFor)
{
    writeFile(root("sized.dat"), QByteArray(1234, 'x'));
    QFile::setPermissions(root("sized.dat"), QFile::ReadOwner);
    QList<FoundFile> found;
    // The fourth argument asks for the attributes; it is the one that differs from the call
    // further down.
    EXPECT_EQ(FindFiles("*.dat", m_dir.path(), false, true, false, found), 1);
    ASSERT_TRUE(found.at(0).Attributes.has_value());
    const TFileAttributesObject &attributes = *found.at(0).Attributes;
    EXPECT_EQ(attributes.Size, 1234);
    // The whole value is compared, so a further flag beside faReadOnly would fail here. The file
    // info test masks single bits instead.
    EXPECT_EQ(attributes.Attr, faReadOnly);
    EXPECT_EQ(attributes.Time, QFileInfo(root("sized.dat")).lastModified());
    EXPECT_EQ(attributes.Time.timeSpec(), Qt::LocalTime);

    found.clear();
    FindFiles("*.dat", m_dir.path(), false, false, false, found);
    EXPECT_EQ(names(found), QStringList({"sized.dat"}));
    EXPECT_FALSE(found.at(0).Attributes.has_value());
}

TEST_F(FindFilesTest, FileInfoOfTheFirstMatchOrNothing)
{
    TFileAttributes info;
    // A marker that must survive the failed calls: without a match the caller's structure is not
    // written.
    info.Name = "unchanged";
    EXPECT_FALSE(GetFileInfo(root("*.none"), info));
    EXPECT_FALSE(GetFileInfo(root("missing.txt"), info));
    EXPECT_EQ(info.Name, "unchanged");

    // Both A.txt and b.txt match, and so does the folder d.txt; the first in name order is given.
    ASSERT_TRUE(GetFileInfo(root("?.txt"), info));
    EXPECT_EQ(info.Name, "A.txt");
    EXPECT_EQ(info.Size, 1);
    // Folders are found here too, unlike in FindFiles, which lists files.
    ASSERT_TRUE(GetFileInfo(root("sub"), info));
    EXPECT_EQ(info.Name, "sub");
    EXPECT_EQ(info.Attr & faDirectory, faDirectory);
    ASSERT_TRUE(GetFileInfo(root(".hidden.txt"), info));
    EXPECT_EQ(info.Attr & faHidden, faHidden);
}

TEST(FileUtils, CommonAppDataPathEndsInExactlyOneDelimiter)
{
    // With the variable set, the two product cases would give its folder and not the one below
    // /var/lib.
    qunsetenv("BRIMVALE_DATA");
    const struct
    {
        const char *subFolder;
        const char *expected;
    } cases[] = {
        {"Other", "/var/lib/Other/"},
        {"Other\\", "/var/lib/Other/"},
        {"Other/", "/var/lib/Other/"},
        {"Maker\\Product\\", "/var/lib/Maker/Product/"},
        {"Juxtorn\\Brimvale", "/var/lib/Juxtorn/Brimvale/"},
        {"Juxtorn\\Brimvale\\", "/var/lib/Juxtorn/Brimvale/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommonAppDataPath(c.subFolder), c.expected) << c.subFolder;
    EXPECT_EQ(ProductDataPath(), "/var/lib/Juxtorn/Brimvale/");
}

TEST(FileUtils, ProductDataFolderFollowsTheEnvironment)
{
    DataFolderGuard data;
    EXPECT_TRUE(data.path().endsWith('/'));
    EXPECT_EQ(ProductDataPath(), data.path());
    // The product's own subfolder is replaced by the data folder, whatever its case or delimiters.
    // What follows it is kept, so "Clients" lands below the data folder, while "Other" stays in
    // /var/lib.
    EXPECT_EQ(CommonAppDataPath("Juxtorn\\Brimvale"), data.path());
    EXPECT_EQ(CommonAppDataPath("juxtorn/brimvale/"), data.path());
    EXPECT_EQ(CommonAppDataPath("Juxtorn\\Brimvale\\Clients"), data.path() + "Clients/");
    EXPECT_EQ(CommonAppDataPath("Other"), "/var/lib/Other/");
    // The variable is read again on each call; a path kept from the calls above would fail here.
    qputenv("BRIMVALE_DATA", "/srv/brimvale/");
    EXPECT_EQ(ProductDataPath(), "/srv/brimvale/");
}

TEST(FileUtils, ProgramLocation)
{
    EXPECT_TRUE(AppPath().endsWith('/'));
    // The name of the test program is part of the expectation, so renaming the program breaks this
    // test and the INI file names built from it.
    EXPECT_EQ(QFileInfo(ExeName()).fileName(), "core_files_tests");
    EXPECT_EQ(AppPath() + "core_files_tests", ExeName());
}

TEST(FileUtils, SpecialFolders)
{
    EXPECT_EQ(SpecialFolderPath(CSIDL_COMMON_APPDATA), "/var/lib");
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE), QDir::homePath());
    // The additional bit 0x8000 must not change which folder is found.
    EXPECT_EQ(SpecialFolderPath(CSIDL_PROFILE | 0x8000), QDir::homePath());
    EXPECT_FALSE(SpecialFolderPath(CSIDL_APPDATA).endsWith('/'));
    EXPECT_EQ(SpecialFolderPath(0x24), QString()); // the Windows folder
}

TEST(FileUtils, NameParts)
{
    // The last dot of the last path part decides: "c.d.txt" splits into "c.d" and "txt", while the
    // dot in "/a.b/c" belongs to a folder and gives no extension. A backslash separates folders as
    // well, and a final dot leaves an empty extension.
    const struct
    {
        const char *path;
        const char *noExt;
        const char *ext;
    } cases[] = {
        {"/a/b/c.d.txt", "c.d", "txt"},
        {"C:\\x\\y.txt", "y", "txt"},
        {"noext", "noext", ""},
        {"/a.b/c", "c", ""},
        {"archive.tar.gz", "archive.tar", "gz"},
        {"trailing.", "trailing", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ExtractFileNameNoExt(c.path), c.noExt) << c.path;
        EXPECT_EQ(ExtractFileExtNoDot(c.path), c.ext) << c.path;
    }
}

TEST(FileUtils, DeleteFileErrorGivesTheSystemErrorCode)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/gone.txt";
    writeFile(file);
    EXPECT_EQ(DeleteFileError(file), 0);
    EXPECT_FALSE(QFile::exists(file));
    // The file is gone by now, so the same call reports ENOENT; a folder is refused with EISDIR
    // and not removed as if it were a file.
    EXPECT_EQ(DeleteFileError(file), ENOENT);
    EXPECT_EQ(DeleteFileError(dir.path()), EISDIR);
}

TEST(FileUtils, DirExistsFollowsLinks)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/real");
    QFile::link(dir.path() + "/real", dir.path() + "/link");
    writeFile(dir.path() + "/file");
    EXPECT_TRUE(DirExists(dir.path() + "/real"));
    EXPECT_TRUE(DirExists(dir.path() + "/link"));
    EXPECT_FALSE(DirExists(dir.path() + "/file"));
    EXPECT_FALSE(DirExists(dir.path() + "/missing"));
    EXPECT_FALSE(DirExists(QString()));
}

} // namespace
