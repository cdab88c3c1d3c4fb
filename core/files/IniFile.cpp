/*
 * Reads and changes ini files as lists of text lines. A read loads the file into a Document, finds
 * the first matching section and key by running parseLine over the lines, and drops the Document
 * again. A write takes a WriteLock, loads, changes the lines concerned and saves, in that order,
 * so that the change is applied to the current content. Lines that are not touched keep their
 * text, and the byte order mark that load found is written again. Between calls only the file
 * itself and one mutex for writers are shared.
 */
#include "core/files/IniFile.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStringConverter>

#include <optional>

namespace {

enum class LineKind { Other, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

// Splits at the first "=", so "a = b=c" gives the name "a" and the value "b=c". A header without
// "]" takes the rest of the line as its name, and text after "]" is ignored. Quotes stay in the
// value here; Document::value removes them.
ParsedLine parseLine(const QString &line)
{
    ParsedLine parsed;
    const QString text = line.trimmed();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        parsed.kind = LineKind::Section;
        parsed.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return parsed;
    }
    if (text.startsWith(u';'))
        return parsed;
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return parsed;
    parsed.name = text.left(equals).trimmed();
    if (parsed.name.isEmpty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.value = text.mid(equals + 1).trimmed();
    return parsed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One pair of matching quotes around a value is not part of it.
QString unquoted(const QString &value)
{
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Reading drops blanks around a value and one pair of quotes, so a value
// that would lose either is written inside quotes and reads back as it was.
QString storedValue(const QString &value)
{
    // The value "x" with its quotes is stored as ""x"", and reading takes off the outer pair only.
    // Quotes inside a value need no escape, since only the first and last characters are looked
    // at.
    if (value != value.trimmed() || unquoted(value) != value)
        return u'"' + value + u'"';
    return value;
}

// The file's lines and what is needed to write it back in the same form.
struct Document
{
    // Held without line endings; save puts lineEnding after each of them.
    QStringList lines;
    QString lineEnding = QStringLiteral("\n");
    // Empty when the file had no mark; save then writes UTF-8 without one.
    std::optional<QStringConverter::Encoding> byteOrderMark;

    qsizetype findSection(const QString &section, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < lines.size(); ++i) {
            const ParsedLine line = parseLine(lines.at(i));
            if (line.kind == LineKind::Section && sameName(line.name, section))
                return i;
        }
        return -1;
    }

    // The index of the next section header after header, or the end.
    qsizetype sectionEnd(qsizetype header) const
    {
        for (qsizetype i = header + 1; i < lines.size(); ++i) {
            if (parseLine(lines.at(i)).kind == LineKind::Section)
                return i;
        }
        return lines.size();
    }

    // The search stops at the next header, so keys in a later section of the same name are not
    // seen.
    qsizetype findKey(qsizetype header, const QString &key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const ParsedLine line = parseLine(lines.at(i));
            if (line.kind == LineKind::Key && sameName(line.name, key))
                return i;
        }
        return -1;
    }

    // A missing key gives nullopt, but a line "key=" gives an empty text, so readString returns
    // that and not the default.
    std::optional<QString> value(const QString &section, const QString &key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return std::nullopt;
        const qsizetype line = findKey(header, key);
        if (line < 0)
            return std::nullopt;
        return unquoted(parseLine(lines.at(line)).value);
    }
};

// Reads the file; a missing file is an empty document. A file that exists
// but cannot be read is empty for readers and an error for writers, who
// would otherwise replace it by what little they know.
Document load(const QString &fileName, bool forWriting)
{
    Document document;
    QFile file(fileName);
    if (!file.exists())
        return document;
    if (!file.open(QIODevice::ReadOnly)) {
        if (forWriting) {
            throw Exception(QStringLiteral("Cannot read ini file %1: %2")
                                .arg(fileName, file.errorString()));
        }
        return document;
    }
    const QByteArray bytes = file.readAll();
    document.byteOrderMark = QStringConverter::encodingForData(bytes);
    const QString text = CodePage::decode(bytes);
    // One "\r\n" anywhere decides for the whole file: a file with mixed endings has only "\r\n"
    // after the next write.
    if (text.contains(QLatin1String("\r\n")))
        document.lineEnding = QStringLiteral("\r\n");
    document.lines = text.split(u'\n');
    // Text that ends in a line break leaves an empty last piece: "a=1\n" splits into "a=1" and "".
    // It is dropped because save adds the final break itself. An empty file also splits into one
    // empty piece and so ends up with no lines.
    if (document.lines.last().isEmpty())
        document.lines.removeLast();
    for (QString &line : document.lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return document;
}

void save(const Document &document, const QString &fileName)
{
    QString text = document.lines.join(document.lineEnding);
    if (!document.lines.isEmpty())
        text += document.lineEnding;
    QByteArray bytes;
    if (document.byteOrderMark) {
        QStringEncoder encoder(*document.byteOrderMark, QStringConverter::Flag::WriteBom);
        bytes = encoder.encode(text);
    } else {
        bytes = text.toUtf8();
    }
    QSaveFile file(fileName);
    // The tests run in this order, so a short write never reaches commit(); QSaveFile then
    // discards its temporary file and the old ini file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Exception(QStringLiteral("Cannot write ini file %1: %2")
                            .arg(fileName, file.errorString()));
    }
}

// Serialises read-modify-write cycles on one file: threads of this program
// through a mutex, other programs through a lock file beside the ini file.
class WriteLock
{
public:
    // Members are built in the order of their declaration, so the mutex is held before the lock
    // file is tried, and they are released in reverse. If the lock file is not free within 30
    // seconds, the exception releases the mutex as well.
    explicit WriteLock(const QString &fileName)
        : m_locker(&mutex())
        , m_lockFile(fileName + QLatin1String(".lock"))
    {
        if (!m_lockFile.tryLock(30000)) {
            throw Exception(QStringLiteral("Cannot lock ini file %1 for writing").arg(fileName));
        }
    }

private:
    static QMutex &mutex()
    {
        // One mutex serves all ini files, so writers of different files also wait for each other.
        // It is not recursive: code that holds a WriteLock must not call another writing method,
        // or the thread blocks itself.
        static QMutex writers;
        return writers;
    }

    QMutexLocker<QMutex> m_locker;
    QLockFile m_lockFile;
};

// Refuses what parseLine would not read back as the same name: "a]b" would return as "a", and a
// line break would split the header.
QString checkedSection(const QString &section)
{
    const QString name = section.trimmed();
    if (name.isEmpty() || name.contains(u']') || name.contains(u'\n') || name.contains(u'\r'))
        throw Exception(QStringLiteral("Invalid ini section name \"%1\"").arg(section));
    return name;
}

// A key "a=b" with the value 1 would be stored as "a=b=1" and read back as key "a" with value
// "b=1"; a leading "[" or ";" would turn the line into a header or a comment.
QString checkedKey(const QString &key)
{
    const QString name = key.trimmed();
    if (name.isEmpty() || name.contains(u'=') || name.startsWith(u'[') || name.startsWith(u';')
        || name.contains(u'\n') || name.contains(u'\r'))
        throw Exception(QStringLiteral("Invalid ini key name \"%1\"").arg(key));
    return name;
}

void checkValue(const QString &key, const QString &value)
{
    if (value.contains(u'\n') || value.contains(u'\r')) {
        throw Exception(
            QStringLiteral("The value of ini key \"%1\" cannot hold a line break").arg(key));
    }
}

} // namespace

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    return load(m_fileName, false).value(section.trimmed(), key.trimmed()).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto text = load(m_fileName, false).value(section.trimmed(), key.trimmed());
    if (!text)
        return defaultValue;
    bool ok = false;
    // Trimmed again because quotes may have kept blanks, as in " 7 ". Text such as "12abc" or
    // "0x10", or a number too large for int, gives the default.
    const int value = text->trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Words such as "true" are not numbers and give the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = checkedSection(section);
    const QString keyName = checkedKey(key);
    checkValue(keyName, value);

    // The lock comes before load: if it were taken only for save, two writers could start from the
    // same content and the later one would undo the other's change. The checks above need no file,
    // so bad arguments raise without waiting.
    WriteLock lock(m_fileName);
    Document document = load(m_fileName, true);
    const QString stored = storedValue(value);
    const qsizetype header = document.findSection(sectionName);
    if (header < 0) {
        // Parts the new section from the text before it by one blank line, unless the file is
        // empty or already ends in a blank line.
        if (!document.lines.isEmpty() && !document.lines.last().trimmed().isEmpty())
            document.lines.append(QString());
        document.lines.append(u'[' + sectionName + u']');
        document.lines.append(keyName + u'=' + stored);
    } else if (const qsizetype line = document.findKey(header, keyName); line >= 0) {
        // The key keeps the spelling it has in the file: writing "width" as 7 over "Width = 5"
        // gives "Width=7".
        document.lines[line] = parseLine(document.lines.at(line)).name + u'=' + stored;
    } else {
        // After the section's last non-blank line, so blank lines that part
        // it from the next section stay where they are.
        qsizetype insertAt = document.sectionEnd(header);
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, insertAt
        // goes from 3 to 2. The lower bound keeps the new line below its own header.
        while (insertAt > header + 1 && document.lines.at(insertAt - 1).trimmed().isEmpty())
            --insertAt;
        document.lines.insert(insertAt, keyName + u'=' + stored);
    }
    save(document, m_fileName);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString &text : load(m_fileName, false).lines) {
        const ParsedLine line = parseLine(text);
        // Of names that differ only in case, the first spelling is listed.
        if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    const Document document = load(m_fileName, false);
    const qsizetype header = document.findSection(section.trimmed());
    if (header < 0)
        return {};
    QStringList names;
    const qsizetype end = document.sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const ParsedLine line = parseLine(document.lines.at(i));
        if (line.kind == LineKind::Key && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

bool IniFile::sectionExists(const QString &section) const
{
    return load(m_fileName, false).findSection(section.trimmed()) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return load(m_fileName, false).value(section.trimmed(), key.trimmed()).has_value();
}

void IniFile::eraseKey(const QString &section, const QString &key)
{
    // Checked before locking, so that erasing from a missing file creates no lock file.
    if (!QFile::exists(m_fileName))
        return;
    WriteLock lock(m_fileName);
    Document document = load(m_fileName, true);
    const qsizetype header = document.findSection(section.trimmed());
    if (header < 0)
        return;
    bool erased = false;
    qsizetype line;
    // Repeated keys all go; if only the first of "a=1" and "a=2" were removed, the second would
    // become the value. The removed lines lie below header, so its index stays valid.
    while ((line = document.findKey(header, key.trimmed())) >= 0) {
        document.lines.removeAt(line);
        erased = true;
    }
    if (erased)
        save(document, m_fileName);
}

void IniFile::eraseSection(const QString &section)
{
    if (!QFile::exists(m_fileName))
        return;
    WriteLock lock(m_fileName);
    Document document = load(m_fileName, true);
    bool erased = false;
    qsizetype header;
    // Runs until no section of that name is left, since a later one would otherwise take the place
    // of the first.
    while ((header = document.findSection(section.trimmed())) >= 0) {
        document.lines.remove(header, document.sectionEnd(header) - header);
        erased = true;
    }
    if (erased)
        save(document, m_fileName);
}
