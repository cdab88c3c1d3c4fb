/*
 * Installs a unit below a temporary root, checks the written text and the link that enables it,
 * then uninstalls twice.
 */
#include "platform/service/SystemdUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SystemdUnit, InstallWritesAndEnablesTheUnitInARootFolder)
{
    QTemporaryDir root;
    const SystemdUnit unit("BrimvaleSvc", "Juxtorn Brim Vale", "/opt/brim vale/Brimvale");
    unit.Install(root.path());
    QFile file(unit.UnitPath(root.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Description=Juxtorn Brim Vale\n"));
    // The path holds a blank; without quotes systemd would take "/opt/brim" as the program.
    EXPECT_TRUE(text.contains("ExecStart=\"/opt/brim vale/Brimvale\"\n"));
    EXPECT_TRUE(text.contains("WantedBy=multi-user.target\n"));
    // Each connection of the service holds a descriptor.
    EXPECT_TRUE(text.contains("[Service]\n") && text.contains("\nLimitNOFILE=65536\n"));
    const QFileInfo link(root.filePath("etc/systemd/system/multi-user.target.wants/BrimvaleSvc.service"));
    EXPECT_TRUE(link.isSymLink());

    unit.Uninstall(root.path());
    EXPECT_FALSE(QFile::exists(unit.UnitPath(root.path())));
    // QFileInfo caches what it has read, so a new one is made. It asks about the link itself,
    // because an existence check would follow it to its target.
    EXPECT_FALSE(QFileInfo(link.filePath()).isSymLink());
    unit.Uninstall(root.path()); // nothing there: no error
}
