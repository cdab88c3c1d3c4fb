/*
 * Holds sections and their entries as lists in the order of writing and searches them from the
 * front. The two find overloads serve the reads, the writes and the existence checks; WriteString
 * is the one place that adds a section or an entry, and date-times pass through it as text.
 */
#include "core/files/MemIniFile.h"

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const TMemIniFile::Section *TMemIniFile::find(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const TMemIniFile::Entry *TMemIniFile::find(const QString &section, const QString &key) const
{
    const Section *found = find(section);
    if (!found)
        return nullptr;
    for (const Entry &entry : found->entries) {
        if (sameName(entry.key, key))
            return &entry;
    }
    return nullptr;
}

QString TMemIniFile::ReadString(const QString &Section, const QString &Key, const QString &Default) const
{
    const Entry *entry = find(Section, Key);
    return entry ? entry->value : Default;
}

// An existing entry keeps its place and the spelling of its key, and only the value changes. Names
// that differ just in case therefore never become two entries.
void TMemIniFile::WriteString(const QString &Section, const QString &Key, const QString &Value)
{
    if (Entry *entry = const_cast<Entry *>(find(Section, Key))) {
        entry->value = Value;
        return;
    }
    auto *section = const_cast<TMemIniFile::Section *>(find(Section));
    if (!section) {
        m_sections.append({Section, {}});
        // Taken after the append, because growing the list can move its elements.
        section = &m_sections.last();
    }
    section->entries.append({Key, Value});
}

double TMemIniFile::ReadDateTime(const QString &Section, const QString &Key, double Default) const
{
    const Entry *entry = find(Section, Key);
    if (!entry)
        return Default;
    bool ok = false;
    // Text that is not a number, an empty value included, gives the default just as a missing key
    // does.
    const double value = entry->value.toDouble(&ok);
    return ok ? value : Default;
}

void TMemIniFile::WriteDateTime(const QString &Section, const QString &Key, double Value)
{
    // Seventeen significant digits are enough for a double to come back from text as the same
    // value.
    WriteString(Section, Key, QString::number(Value, 'g', 17));
}

bool TMemIniFile::SectionExists(const QString &Section) const
{
    return find(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &Section, const QString &Key) const
{
    return find(Section, Key) != nullptr;
}

QStringList TMemIniFile::Sections() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names += section.name;
    return names;
}

void TMemIniFile::EraseSection(const QString &Section)
{
    // The entries go with their section; a name that is not held changes nothing.
    m_sections.removeIf([&Section](const TMemIniFile::Section &held) { return sameName(held.name, Section); });
}

void TMemIniFile::Clear()
{
    m_sections.clear();
}
