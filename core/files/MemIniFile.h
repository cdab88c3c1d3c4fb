#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An ini document held in memory only, with the rules of ini files:
// section and key names ignore letter case, a missing section or key gives
// the default. Used to carry state across a reload; never written to disk.
class TMemIniFile
{
public:
    QString ReadString(const QString &Section, const QString &Key, const QString &Default = {}) const;
    void WriteString(const QString &Section, const QString &Key, const QString &Value);

    // Date-times keep their full precision (the text never leaves memory).
    double ReadDateTime(const QString &Section, const QString &Key, double Default) const;
    void WriteDateTime(const QString &Section, const QString &Key, double Value);

    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Key) const;
    QStringList Sections() const;
    void EraseSection(const QString &Section);
    void Clear();

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    const Section *find(const QString &name) const;
    const Entry *find(const QString &section, const QString &key) const;

    QList<Section> m_sections;
};
