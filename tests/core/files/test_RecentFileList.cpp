/*
 * Checks the list of recently used files: its order and size limit, the captions made for a menu,
 * and its storage in an ini section. The storage test writes a list, deletes one of the files and
 * reads the list back.
 */
#include "core/files/IniFile.h"
#include "core/files/RecentFileList.h"

#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RecentFileList, MostRecentFirstWithoutDuplicates)
{
    RecentFileList list;
    EXPECT_EQ(list.MaxItems(), 4);
    for (const char *name : {"/a", "/b", "/c", "/d"})
        list.AddItem(name);
    EXPECT_EQ(list.Files(), QStringList({"/d", "/c", "/b", "/a"}));
    // Names match without regard to case, so "/B" replaces "/b" and moves to the front in its new
    // spelling.
    list.AddItem("/B");
    EXPECT_EQ(list.Files(), QStringList({"/B", "/d", "/c", "/a"}));
    list.AddItem("/e");
    EXPECT_EQ(list.Files(), QStringList({"/e", "/B", "/d", "/c"}));
    list.setMaxItems(2);
    EXPECT_EQ(list.Files(), QStringList({"/e", "/B"}));
    list.DeleteItem(0);
    // An index past the end is ignored.
    list.DeleteItem(5);
    EXPECT_EQ(list.Files(), QStringList({"/B"}));
}

TEST(RecentFileList, MenuCaptions)
{
    // Indexes 0 to 8 get the digits 1 to 9, and letters follow from J at index 9. An ampersand in
    // the name is doubled so that the menu doesn't take it for a shortcut mark.
    const struct
    {
        int index;
        const char *file;
        const char *caption;
    } cases[] = {
        {0, "/x/a.juxscript", "&1 /x/a.juxscript"},
        {8, "b", "&9 b"},
        {9, "c", "&J c"},
        {10, "d", "&K d"},
        {0, "/x/R&D.juxscript", "&1 /x/R&&D.juxscript"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecentFileList::MenuCaption(c.index, c.file), c.caption) << c.index;
}

TEST(RecentFileList, IniRoundTripLeavesOutMissingFiles)
{
    QTemporaryDir dir;
    const QString ini = dir.path() + "/recent.ini";
    QStringList existing;
    for (const char *name : {"one", "two", "three"}) {
        existing.append(dir.path() + "/" + name);
        QFile file(existing.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Writing must clear old keys of its own section, such as File9, but leave other sections
    // alone.
    IniFile(ini).writeString("RecentFiles", "File9", "stale key of an older list");
    IniFile(ini).writeString("Other", "Kept", "yes");

    RecentFileList written;
    for (const QString &name : existing)
        written.AddItem(name);
    written.WriteIni(ini);
    EXPECT_EQ(IniFile(ini).keys("RecentFiles"), QStringList({"File0", "File1", "File2"}));
    EXPECT_EQ(IniFile(ini).readString("RecentFiles", "File0", {}), existing.at(2));
    EXPECT_EQ(IniFile(ini).readString("Other", "Kept", {}), "yes");

    QFile::remove(existing.at(1));
    RecentFileList read;
    read.ReadIni(ini);
    EXPECT_EQ(read.Files(), QStringList({existing.at(2), existing.at(0)}));

    read.setMaxItems(1);
    read.ReadIni(IniFile(ini));
    EXPECT_EQ(read.Files(), QStringList({existing.at(2)}));
}

} // namespace
