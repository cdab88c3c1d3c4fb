#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One named block of text lines.
class TSection
{
public:
    QString Name;
    QStringList Strings;

    QString DisplayName() const { return Name; }
};

// The sections of a file, in file order. References stay valid while the
// section is in the collection.
class TSections
{
public:
    TSection &Add();
    int Count() const { return int(m_items.size()); }
    TSection &GetField(int index);
    const TSection &GetField(int index) const;
    // Copies Value into the section at index.
    void SetField(int index, const TSection &Value);
    TSection &operator[](int index) { return GetField(index); }
    const TSection &operator[](int index) const { return GetField(index); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TSection>> m_items;
};

// Several named blocks of text lines in one text file. Each block is a line
// "<name>", its lines, a line "</name>" and an empty line; lines outside
// blocks are ignored when reading.
class TqzSectionFile
{
public:
    TSections Sections;

    // The first section named AName, ignoring case; null when there is none.
    TSection *FindSection(const QString &AName);
    // The same; raises Exception when there is none.
    TSection &SectionByName(const QString &AName);
    bool SectionExists(const QString &AName);

    // Replaces the sections by those in sl. A section still open at the end
    // raises Exception; the sections read up to there, the open one
    // included, are kept.
    void LoadFromStrings(const QStringList &sl);
    void LoadFromFile(const QString &AFileName);
    void SaveToStrings(QStringList &sl) const;
    // Replaces the file through a temporary file; raises Exception on failure.
    void SaveToFile(const QString &AFileName) const;
};
