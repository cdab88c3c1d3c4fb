#pragma once

#include <QString>

// Lets the user pick a folder in a modal folder picker titled Title and
// centred on the screen. With Root, the picker starts there and stays
// inside it; an existing Folder is selected at first; with ShowStatus a
// status line shows the selected folder. When the user chooses a folder,
// Folder becomes its path and the result is true; otherwise Folder is
// unchanged and the result false.
bool BrowseForFolder(const QString &Title, const QString &Root, QString &Folder, bool ShowStatus);
