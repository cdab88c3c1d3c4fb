/*
 * Holds the triggers, groups and settings of one trigger file and moves them between memory and
 * disk. Loading parses the text into a tree and lets the component reader hand each child to
 * readChild; saving formats the object back to text. Both keep an MD5 stamp of the bytes, which
 * IsChanged compares with the file on disk. Reload loads a second object, carries the triggers'
 * state over and swaps the content in with TakeContent. One non-recursive mutex guards the lists,
 * settings, file name and stamp, so a method must not call another locking method while it holds
 * it.
 */
#include "server/TJuxtornServerFile.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/files/MemIniFile.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "core/support/FileMD5.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"
#include "server/ServerTexts.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TriggerFileHistory.h"
#include "server/TriggerFileText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

namespace {

// Each constructor calls this, also for the temporary object in Reload, and call_once keeps the
// registration to a single time. The classes must be known before LoadFromFile looks up the root
// class.
void registerModelClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ClassRegistry::registerClass<TJuxtornServerFile>();
        ClassRegistry::registerClass<TJuxtornTriggerGroup>();
    });
}

// The change stamp of bytes, in the form FileMD5 gives for a file.
QString digestOf(const QByteArray &bytes)
{
    // Upper case matters: IsChanged compares the stamps as plain, case-sensitive strings.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// QSaveFile writes to a temporary file and puts it in place only at commit, so a failed or partial
// write leaves the earlier file as it was.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName),
                                                                          file.errorString()));
    }
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TJuxtornServerFile::TJuxtornServerFile(QObject *owner)
    : TComponent(owner)
{
    registerModelClasses();
    m_settings.ImagesFolder = ServerTexts::DefaultImagesFolder;
}

TJuxtornServerFile::~TJuxtornServerFile()
{
    // Runs may hold triggers beyond this object's life: they lose their
    // links to it, and the groups (freed with this object) let go of it.
    for (const auto &trigger : m_triggers)
        trigger->SetLinks(nullptr, nullptr);
    for (TJuxtornTriggerGroup *group : std::as_const(m_groups))
        group->m_serverFile = nullptr;
}

QString TJuxtornServerFile::DefaultFileName()
{
    return ProductDataPath() + ServerTexts::TriggerFileName;
}

QString TJuxtornServerFile::FileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileName;
}

void TJuxtornServerFile::SetFileName(const QString &Value)
{
    QMutexLocker lock(&m_mutex);
    m_fileName = Value;
}

QString TJuxtornServerFile::Crc() const
{
    QMutexLocker lock(&m_mutex);
    return m_crc;
}

QString TJuxtornServerFile::ResetFileName() const
{
    return QFileInfo(FileName()).absolutePath() + u'/' + ServerTexts::ResetFileName;
}

QString TJuxtornServerFile::HistoryFolder() const
{
    return TriggerFileHistory::folder(FileName());
}

// The member pointer picks the field, so Port() is Get(&Settings::Port). The value is returned as
// a copy made under the lock; a reference would let the caller read it while Set changes it.
template<class T>
T TJuxtornServerFile::Get(T Settings::*field) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings.*field;
}

template<class T>
void TJuxtornServerFile::Set(T Settings::*field, const T &value)
{
    QMutexLocker lock(&m_mutex);
    m_settings.*field = value;
}

int TJuxtornServerFile::Port() const { return Get(&Settings::Port); }
void TJuxtornServerFile::SetPort(int Value) { Set(&Settings::Port, Value); }
QString TJuxtornServerFile::Printer() const { return Get(&Settings::Printer); }
void TJuxtornServerFile::SetPrinter(const QString &Value) { Set(&Settings::Printer, Value); }
QString TJuxtornServerFile::ImagesFolder() const { return Get(&Settings::ImagesFolder); }
void TJuxtornServerFile::SetImagesFolder(const QString &Value) { Set(&Settings::ImagesFolder, Value); }
bool TJuxtornServerFile::TriggersHistory() const { return Get(&Settings::TriggersHistory); }
void TJuxtornServerFile::SetTriggersHistory(bool Value) { Set(&Settings::TriggersHistory, Value); }
QString TJuxtornServerFile::HistoryProvider() const { return Get(&Settings::HistoryProvider); }
void TJuxtornServerFile::SetHistoryProvider(const QString &Value) { Set(&Settings::HistoryProvider, Value); }
QString TJuxtornServerFile::HistoryServer() const { return Get(&Settings::HistoryServer); }
void TJuxtornServerFile::SetHistoryServer(const QString &Value) { Set(&Settings::HistoryServer, Value); }
QString TJuxtornServerFile::HistoryUserName() const { return Get(&Settings::HistoryUserName); }
void TJuxtornServerFile::SetHistoryUserName(const QString &Value) { Set(&Settings::HistoryUserName, Value); }
QString TJuxtornServerFile::HistoryPassword() const { return Get(&Settings::HistoryPassword); }
void TJuxtornServerFile::SetHistoryPassword(const QString &Value) { Set(&Settings::HistoryPassword, Value); }
QString TJuxtornServerFile::HistoryDatabase() const { return Get(&Settings::HistoryDatabase); }
void TJuxtornServerFile::SetHistoryDatabase(const QString &Value) { Set(&Settings::HistoryDatabase, Value); }

// A copy of the list, so the caller can loop without the lock, and the shared pointers keep the
// triggers alive even when a Reload lets go of them meanwhile.
std::vector<std::shared_ptr<TJuxtornTrigger>> TJuxtornServerFile::Triggers() const
{
    QMutexLocker lock(&m_mutex);
    return m_triggers;
}

int TJuxtornServerFile::TriggerCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_triggers.size());
}

std::shared_ptr<TJuxtornTrigger> TJuxtornServerFile::GetTrigger(int index) const
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= int(m_triggers.size()))
        return nullptr;
    return m_triggers[size_t(index)];
}

std::shared_ptr<TJuxtornTrigger> TJuxtornServerFile::TriggerByName(const QString &Name) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto &trigger : m_triggers) {
        // Name() runs with the lock held, so it must not call back into a locking method of this
        // object. Names that differ only in case count as the same, and the first match wins.
        if (sameName(trigger->Name(), Name))
            return trigger;
    }
    return nullptr;
}

// Unlike Triggers(), this copy holds plain pointers and keeps no group alive; TakeContent deletes
// the old groups.
QList<TJuxtornTriggerGroup *> TJuxtornServerFile::Groups() const
{
    QMutexLocker lock(&m_mutex);
    return m_groups;
}

void TJuxtornServerFile::Add(TJuxtornTriggerGroup *Item)
{
    {
        QMutexLocker lock(&m_mutex);
        m_groups.append(Item);
    }
    Item->m_serverFile = this;
}

// Only unlinks the group: it is not deleted and its parent stays as it was.
void TJuxtornServerFile::Remove(TJuxtornTriggerGroup *Item)
{
    Item->m_serverFile = nullptr;
    ForgetGroup(Item);
}

void TJuxtornServerFile::ForgetGroup(TJuxtornTriggerGroup *Item)
{
    QMutexLocker lock(&m_mutex);
    m_groups.removeAll(Item);
}

// Groups() has released the lock before the loop starts, so Add can take it again. A new group is
// a child of this object and is freed with it.
TJuxtornTriggerGroup *TJuxtornServerFile::DefaultGroup()
{
    for (TJuxtornTriggerGroup *group : Groups()) {
        if (group->Name() == ServerTexts::DefaultGroupName)
            return group;
    }
    auto *group = new TJuxtornTriggerGroup(this);
    group->Expanded = true;
    group->setObjectName(ServerTexts::DefaultGroupName);
    Add(group);
    return group;
}

// Only puts the trigger in the list; its links to the file and the group are not set here.
void TJuxtornServerFile::AppendTrigger(const std::shared_ptr<TJuxtornTrigger> &Item)
{
    QMutexLocker lock(&m_mutex);
    m_triggers.push_back(Item);
}

void TJuxtornServerFile::RemoveTrigger(TJuxtornTrigger *Item)
{
    std::shared_ptr<TJuxtornTrigger> removed; // freed outside the lock
    QMutexLocker lock(&m_mutex);
    // Matched by address, not by name; a trigger that is not in the list is ignored.
    const auto found = std::find_if(m_triggers.begin(), m_triggers.end(),
                                    [Item](const auto &held) { return held.get() == Item; });
    if (found != m_triggers.end()) {
        removed = *found;
        m_triggers.erase(found);
    }
    lock.unlock();
}

QList<TComponent *> TJuxtornServerFile::streamedChildren() const
{
    QList<TComponent *> children;
    for (TJuxtornTriggerGroup *group : Groups())
        children += group;
    return children;
}

void TJuxtornServerFile::readChild(TComponent *child)
{
    if (auto *group = qobject_cast<TJuxtornTriggerGroup *>(child)) {
        // A group already linked to this file is in the list, and a second Add would list it
        // twice.
        if (group->ServerFile() != this)
            Add(group);
        return;
    }
    // A trigger that stands directly in the file goes to the default group. If it kept its parent,
    // both the parent and the shared pointer would delete it.
    if (auto *trigger = qobject_cast<TJuxtornTrigger *>(child)) {
        // Held shared, not owned by the component being read.
        trigger->setParent(nullptr);
        DefaultGroup()->Add(std::shared_ptr<TJuxtornTrigger>(trigger));
        return;
    }
    throw Exception(QStringLiteral("A trigger file holds trigger groups and triggers only"));
}

void TJuxtornServerFile::LoadFromFile()
{
    const QString fileName = FileName();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fileName),
                                                                        file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    file.close();

    StreamObject tree = TextFormParser::parse(CodePage::decode(bytes));
    // An unknown class gives null, so that is tested before its metaObject is used. Classes
    // derived from this one are accepted too.
    if (!ClassRegistry::getClass(tree.className)
        || !ClassRegistry::getClass(tree.className)->metaObject->inherits(&TJuxtornServerFile::staticMetaObject)) {
        throw Exception(QStringLiteral("\"%1\" is not a trigger file").arg(QDir::toNativeSeparators(fileName)));
    }
    TriggerFileText::prepareForReading(tree);
    ComponentReader reader([](const StreamReadError &error) { ShowReadError(error.text()); });
    reader.readRoot(this, tree);

    // The stamp of the bytes read, so a change made meanwhile is seen.
    QMutexLocker lock(&m_mutex);
    m_crc = digestOf(bytes);
}

void TJuxtornServerFile::SaveToFile()
{
    const QString fileName = FileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // The same bytes serve the file, the stamp and the history copy. Taking the stamp from them
    // and not from the file means that a change by another program right after the save is still
    // noticed.
    const QByteArray bytes = TextFormFormatter::format(TriggerFileText::write(*this)).toUtf8();
    writeFile(fileName, bytes);
    {
        // Taken before the copy: the file is saved even when the copy fails.
        QMutexLocker lock(&m_mutex);
        m_crc = digestOf(bytes);
    }
    if (TriggersHistory())
        writeFile(TriggerFileHistory::nextCopyName(fileName), bytes);
}

bool TJuxtornServerFile::IsChanged() const
{
    const QString fileName = FileName();
    // A missing file counts as unchanged, so the loaded triggers stay in use while it is gone.
    if (!QFileInfo::exists(fileName))
        return false;
    return FileMD5(fileName) != Crc();
}

// The file is loaded into a separate object first: if it cannot be read or parsed, the exception
// leaves before anything in this object has changed.
void TJuxtornServerFile::Reload()
{
    TJuxtornServerFile fresh;
    fresh.SetFileName(FileName());
    fresh.LoadFromFile();

    TMemIniFile state;
    for (const auto &trigger : Triggers())
        trigger->SaveState(state);
    const IniFile reset(ResetFileName());
    for (const auto &trigger : fresh.Triggers()) {
        // With the entry Backup=1 the new trigger Backup starts without the earlier state; a
        // missing entry or another value restores it.
        if (reset.readString(ServerTexts::ResetSection, trigger->Name()) != QLatin1String("1"))
            trigger->LoadState(state);
    }
    TakeContent(fresh);
    // Removed last, so after a failed load the requested resets are still there for the next
    // attempt.
    QFile::remove(ResetFileName());
}

// Moves the groups, triggers, settings and stamp of From into this object in
// one step; the old groups are freed, the old triggers let go (runs may
// still hold them).
void TJuxtornServerFile::TakeContent(TJuxtornServerFile &From)
{
    std::vector<std::shared_ptr<TJuxtornTrigger>> oldTriggers;
    QList<TJuxtornTriggerGroup *> oldGroups;
    // Taken before the locks below, because Groups() locks From's mutex itself.
    const QList<TJuxtornTriggerGroup *> newGroups = From.Groups();
    for (TJuxtornTriggerGroup *group : newGroups) {
        // Without the new parent the groups would be deleted together with From.
        group->setParent(this);
        group->m_serverFile = this;
    }
    {
        QMutexLocker fromLock(&From.m_mutex);
        QMutexLocker lock(&m_mutex);
        // The member lists are empty after the first swap, so the second leaves From with empty
        // lists and its destructor does not touch what was moved. The file name is not taken over.
        oldTriggers.swap(m_triggers);
        m_triggers.swap(From.m_triggers);
        oldGroups.swap(m_groups);
        m_groups.swap(From.m_groups);
        m_settings = From.m_settings;
        m_crc = From.m_crc;
        setObjectName(From.objectName());
        // Done under the lock, so nobody can get a trigger from the new list that still points to
        // From.
        for (const auto &trigger : m_triggers)
            trigger->m_serverFile = this;
    }
    for (const auto &trigger : oldTriggers)
        trigger->SetLinks(nullptr, nullptr);
    for (TJuxtornTriggerGroup *group : std::as_const(oldGroups)) {
        // Cleared before the delete, so the group's destructor cannot reach this object through
        // the link.
        group->m_serverFile = nullptr;
        delete group;
    }
}
