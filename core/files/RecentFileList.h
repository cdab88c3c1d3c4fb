#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The most recently used file names, most recent first, stored in section
// "RecentFiles" of an ini file as "File0", "File1", ... in list order.
class RecentFileList
{
public:
    const QStringList &Files() const { return m_files; }

    int MaxItems() const { return m_maxItems; }
    // Trims the list at once.
    void setMaxItems(int value);

    // Moves the name to the top (or inserts it there) and trims the list.
    void AddItem(const QString &AFileName);
    void DeleteItem(int index);

    // Reads the section: one entry per key, entry i the value of "File" + i;
    // entries whose file no longer exists are left out; then trims.
    void ReadIni(const QString &AFileName);
    void ReadIni(const IniFile &ini);
    // Replaces the section by the entries.
    void WriteIni(const QString &AFileName) const;
    void WriteIni(IniFile &ini) const;

    // The menu caption of the entry at index: "&", its hotkey character
    // ("1" to "9", then "J", "K", ...), " " and the file name.
    static QString MenuCaption(int index, const QString &fileName);

private:
    void trim();

    QStringList m_files;
    int m_maxItems = 4;
};
