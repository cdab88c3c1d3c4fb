#pragma once

#include <QString>
#include <QStringList>

// One ini file, read and written by the rules of private profile files:
// section and key names ignore letter case, the first of repeated sections
// or keys counts, values are not escaped (blanks around them are dropped and
// one pair of matching quotes around a value is removed when reading), a
// missing file, section or key gives the default, and every other line
// (comments, blank lines, unknown text) is kept as it is when the file is
// written.
//
// Each call reads the file afresh; nothing is cached, so several objects and
// programs may share one file. A write re-reads the file under a lock that
// other writers (threads and processes) respect, and replaces it through a
// temporary file, so a reader never sees half a file and no writer loses
// another's change. Failed writes raise Exception.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // Default when the value is missing or not a decimal number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // The value read as an integer; true when it is not 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Writes "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);

    // Section names in file order, each once.
    QStringList sections() const;
    // Key names of a section in file order, each once.
    QStringList keys(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    void eraseKey(const QString &section, const QString &key);
    // Removes the section's header and every line up to the next section.
    void eraseSection(const QString &section);

private:
    QString m_fileName;
};
