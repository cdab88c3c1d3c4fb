/*
 * Keeps a capped list of file names, newest at the front, and moves it to and from an ini section.
 * Adding, loading and changing the limit all end in trim, which cuts from the old end.
 */
#include "core/files/RecentFileList.h"

#include "core/files/IniFile.h"

#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("RecentFiles");

QString keyOf(int index)
{
    return QStringLiteral("File") + QString::number(index);
}
} // namespace

void RecentFileList::setMaxItems(int value)
{
    // A negative limit counts as 0, which empties the list.
    m_maxItems = qMax(0, value);
    trim();
}

void RecentFileList::AddItem(const QString &AFileName)
{
    // Names that differ only in case count as one file, and the new spelling replaces the old.
    m_files.removeIf([&AFileName](const QString &name) {
        return name.compare(AFileName, Qt::CaseInsensitive) == 0;
    });
    m_files.prepend(AFileName);
    trim();
}

void RecentFileList::DeleteItem(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void RecentFileList::ReadIni(const QString &AFileName)
{
    ReadIni(IniFile(AFileName));
}

void RecentFileList::ReadIni(const IniFile &ini)
{
    const qsizetype count = ini.keys(Section).size();
    m_files.clear();
    // Filtering waits until the loop is done, since i is part of the key name. A missing number
    // reads as an empty name, which is then removed.
    for (int i = 0; i < count; ++i)
        m_files.append(ini.readString(Section, keyOf(i), {}));
    m_files.removeIf([](const QString &name) { return name.isEmpty() || !QFileInfo::exists(name); });
    trim();
}

void RecentFileList::WriteIni(const QString &AFileName) const
{
    IniFile ini(AFileName);
    WriteIni(ini);
}

void RecentFileList::WriteIni(IniFile &ini) const
{
    // Without this, a list that has become shorter would leave old entries with higher numbers
    // behind.
    ini.eraseSection(Section);
    for (int i = 0; i < m_files.size(); ++i)
        ini.writeString(Section, keyOf(i), m_files.at(i));
}

QString RecentFileList::MenuCaption(int index, const QString &fileName)
{
    // Index 0 gives "1" and index 8 gives "9"; index 9 gives character 74, which is "J".
    const QChar hotkey = index < 9 ? QChar(u'1' + index) : QChar(65 + index);
    QString name = fileName;
    // An ampersand of the name is shown, not taken for a hotkey.
    name.replace(u'&', QLatin1String("&&"));
    return u'&' + QString(hotkey) + u' ' + name;
}

void RecentFileList::trim()
{
    while (m_files.size() > m_maxItems)
        m_files.removeLast();
}
