/*
 * Reads and writes blocks of text enclosed in tag lines. Loading goes from bytes to decoded lines
 * to LoadFromStrings, which tracks whether a block is open; saving takes the opposite way through
 * SaveToStrings. TSections owns the blocks, and searches by name go through FindSection, whose
 * null result becomes an exception in SectionByName and false in SectionExists.
 */
#include "core/files/SectionFile.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QSaveFile>

TSection &TSections::Add()
{
    // Each section is a heap object of its own, so when the vector grows only the pointers move
    // and references handed out earlier still hold.
    m_items.push_back(std::make_unique<TSection>());
    return *m_items.back();
}

TSection &TSections::GetField(int index)
{
    // at() checks the range: an index past the end throws std::out_of_range, and so does a
    // negative one, which turns into a huge size_t.
    return *m_items.at(size_t(index));
}

const TSection &TSections::GetField(int index) const
{
    return *m_items.at(size_t(index));
}

void TSections::SetField(int index, const TSection &Value)
{
    GetField(index) = Value;
}

TSection *TqzSectionFile::FindSection(const QString &AName)
{
    for (int i = 0; i < Sections.Count(); ++i) {
        if (Sections[i].Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &Sections[i];
    }
    return nullptr;
}

TSection &TqzSectionFile::SectionByName(const QString &AName)
{
    if (TSection *section = FindSection(AName))
        return *section;
    throw Exception(QStringLiteral("Section ") + AName + QStringLiteral(" doesn't exists"));
}

bool TqzSectionFile::SectionExists(const QString &AName)
{
    return FindSection(AName) != nullptr;
}

void TqzSectionFile::LoadFromStrings(const QStringList &sl)
{
    // Destroys the earlier sections, so pointers and references to them must not be used after a
    // load.
    Sections.Clear();
    TSection *open = nullptr;
    QString closingTag;
    for (const QString &line : sl) {
        if (open) {
            // Only the start of the line has to match, in the same letter case. An opening tag of
            // another name inside the block is kept as plain text.
            if (line.startsWith(closingTag))
                open = nullptr;
            else
                open->Strings.append(line);
        } else if (line.startsWith(u'<') && line.indexOf(u'>') == line.size() - 1) {
            open = &Sections.Add();
            open->Name = line.mid(1, line.size() - 2);
            closingTag = QStringLiteral("</") + open->Name + u'>';
        }
    }
    if (open)
        throw Exception(QStringLiteral("Section ") + open->Name + QStringLiteral(" is not closed."));
}

void TqzSectionFile::LoadFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file %1: %2").arg(AFileName, file.errorString()));
    QStringList lines = CodePage::decode(file.readAll()).split(u'\n');
    // split returns at least one item, so last() is valid. A final line break leaves an empty item
    // that is not a line of the file.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        // Splitting at the line feed leaves the carriage return of Windows line ends, which would
        // keep an opening tag from being recognised.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    LoadFromStrings(lines);
}

void TqzSectionFile::SaveToStrings(QStringList &sl) const
{
    sl.clear();
    for (int i = 0; i < Sections.Count(); ++i) {
        const TSection &section = Sections[i];
        sl.append(u'<' + section.Name + u'>');
        sl.append(section.Strings);
        sl.append(QStringLiteral("</") + section.Name + u'>');
        // Separates the blocks for the reader's eye; loading skips it because it lies outside a
        // block.
        sl.append(QString());
    }
}

void TqzSectionFile::SaveToFile(const QString &AFileName) const
{
    QStringList lines;
    SaveToStrings(lines);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    // The old file stays in place until commit succeeds; leaving on an earlier failure discards
    // the temporary one.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file %1: %2").arg(AFileName, file.errorString()));
}
