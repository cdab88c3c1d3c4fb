#pragma once

#include <QChar>
#include <QHash>
#include <QString>

// Names of files and folders that scripts, trigger files and settings store
// were mostly written on Windows ("C:\Data\orders.txt"). Every such name is
// opened through StoredPath, which reads it as a path of this system:
// - "\" reads as "/";
// - a leading drive letter ("C:", either letter case) becomes the folder the
//   drive map gives that letter ("C:\data\a.txt" with C mapped to /srv/c is
//   /srv/c/data/a.txt);
// - a letter the map does not hold stays as written ("C:/data/a.txt"), a
//   relative name here, so the file is simply not found;
// - every other name (full paths of this system, relative names, "") is
//   left as it is.
// Names a user picks in a dialog of this system pass unchanged, so the
// helper may be used for any name that might have been stored.

// Drive letters (upper case) and the folders of this system they stand for.
using StoredPathDrives = QHash<QChar, QString>;

// The name as a path of this system, under the program's drive map.
QString StoredPath(const QString &name);
// The same under the given drive map.
QString StoredPath(const QString &name, const StoredPathDrives &drives);

// The program's drive map; empty until the start-up sets one (see
// SharedSettings.h). Safe to read from any thread.
StoredPathDrives ProgramStoredPathDrives();
void SetProgramStoredPathDrives(const StoredPathDrives &drives);
