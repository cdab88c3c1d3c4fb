/*
 * Checks that a script can be saved and loaded under a Windows-style name. The first test maps
 * drive S to a temporary folder, writes a script through one object and reads it through a second,
 * then compares the notes and the Crc; the second test leaves the drive unmapped and expects the
 * open to fail.
 */
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A script's FileName may be a name stored on Windows (a trigger file's,
// another script's): the script file is opened, and its folder named, as
// StoredPath reads it.

TEST(StoredScriptNames, AScriptNamedOnAMappedDriveSavesLoadsAndKnowsItsFolder)
{
    SharedSettingsGuard keep;
    QTemporaryDir drive;
    QDir(drive.path()).mkpath("Scripts");
    SetProgramStoredPathDrives({{u'S', drive.path()}});

    TJuxtornScript written;
    written.Notes = QStringList{"stored on S:"};
    // The drive letter is lower case here and upper case in the mapping; both must lead to the
    // same file.
    written.FileName = "s:\\Scripts\\Orders.juxscript";
    written.SaveToFile();
    const QString path = drive.path() + "/Scripts/Orders.juxscript";
    ASSERT_TRUE(QFile::exists(path));

    TJuxtornScript read;
    read.FileName = "S:\\Scripts\\Orders.juxscript";
    read.LoadFromFile();
    EXPECT_EQ(read.Notes, QStringList{"stored on S:"});
    EXPECT_EQ(read.Crc(), written.Crc());
    EXPECT_FALSE(read.Crc().isEmpty());
    EXPECT_EQ(read.GetVariableValue("Script.Folder", nfaException, false).toText(), drive.path() + "/Scripts/");
}

TEST(StoredScriptNames, AnUnmappedDriveIsSimplyMissing)
{
    SharedSettingsGuard keep;
    SetProgramStoredPathDrives({});
    TJuxtornScript script;
    script.FileName = "Q:\\Scripts\\Orders.juxscript";
    try {
        script.LoadFromFileReadOnly();
        FAIL() << "loaded";
    } catch (const Exception &error) {
        // The name appears with forward slashes but keeps Q:, as no folder stands in for it.
        EXPECT_TRUE(error.message().startsWith("Cannot open file \"Q:/Scripts/Orders.juxscript\". "))
            << error.message().toStdString();
    }
}
