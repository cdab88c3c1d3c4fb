#include "core/files/StoredPath.h"

#include "core/files/IniUtils.h"
#include "core/files/Log.h"

#include "tests/support/DataFolderGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts the program's drive map back when the test ends.
class ProgramDrivesGuard
{
public:
    explicit ProgramDrivesGuard(const StoredPathDrives &drives)
        : m_old(ProgramStoredPathDrives())
    {
        SetProgramStoredPathDrives(drives);
    }
    ~ProgramDrivesGuard() { SetProgramStoredPathDrives(m_old); }

private:
    StoredPathDrives m_old;
};

} // namespace

TEST(StoredPath, ReadsStoredNamesAsPathsHere)
{
    const StoredPathDrives drives = {{u'C', "/srv/c"}, {u'D', "/mnt/d/"}, {u'R', "/"}};
    struct Case
    {
        const char *stored;
        const char *path;
    };
    const Case cases[] = {
        {"C:\\data\\a.txt", "/srv/c/data/a.txt"},
        {"c:\\data\\a.txt", "/srv/c/data/a.txt"}, // the letter in either case
        {"C:/data/a.txt", "/srv/c/data/a.txt"},
        {"C:\\Data\\Sub Folder\\", "/srv/c/Data/Sub Folder/"}, // case and blanks of the rest kept
        {"C:\\", "/srv/c/"},
        {"C:", "/srv/c"},
        {"C:data.txt", "/srv/c/data.txt"}, // no folder after the drive: its root
        {"D:\\x.s3db", "/mnt/d/x.s3db"}, // a trailing "/" of the map is not doubled
        {"R:\\etc\\x", "/etc/x"},
        {"E:\\data\\a.txt", "E:/data/a.txt"}, // unmapped: as written, so not found
        {"e:\\data", "e:/data"},
        {"data\\a.txt", "data/a.txt"}, // relative names stay relative
        {"a.txt", "a.txt"},
        {"..\\up\\a.txt", "../up/a.txt"},
        {"/srv/plain/a.txt", "/srv/plain/a.txt"}, // paths of this system unchanged
        {"\\\\server\\share\\a.txt", "//server/share/a.txt"},
        {"", ""},
        {":memory:", ":memory:"},
        {"1:\\x", "1:/x"}, // a drive is a letter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(StoredPath(QString::fromUtf8(c.stored), drives).toStdString(), c.path);
    }
    // Applied twice it changes nothing more.
    for (const Case &c : cases)
        EXPECT_EQ(StoredPath(StoredPath(QString::fromUtf8(c.stored), drives), drives).toStdString(), c.path);
}

TEST(StoredPath, TheProgramsMapIsTheDefault)
{
    EXPECT_EQ(StoredPath("C:\\a.txt", {}), "C:/a.txt");
    ProgramDrivesGuard guard({{u'C', "/srv/c"}});
    EXPECT_EQ(StoredPath("C:\\a.txt"), "/srv/c/a.txt");
    EXPECT_EQ(ProgramStoredPathDrives().value(u'C'), "/srv/c");
}

TEST(StoredPath, TheLogFileSettingIsAStoredName)
{
    DataFolderGuard data;
    QTemporaryDir logs;
    ProgramDrivesGuard guard({{u'L', logs.path()}});
    IniWriteString(AppIniFileName(), "Log", "Enabled", "1");
    IniWriteString(AppIniFileName(), "Log", "FileName", "L:\\run\\program.log");
    TqzLog log;
    log.Auto();
    EXPECT_EQ(log.FileName(), logs.path() + "/run/program.log");
}
