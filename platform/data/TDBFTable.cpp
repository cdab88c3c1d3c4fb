/*
 * Reads, edits and maintains one dBASE table for the generic dataset, which asks for records by
 * physical index, deleted ones included. InternalGetRecord copies a raw record into m_record, and
 * field values are decoded from that copy on demand. Posting encodes changed values into a second
 * copy, writes it and then makes it the current one. Opening must lock the files and read their
 * structure before the fields are built, since offsets and widths come from the descriptors.
 * Creating and packing need a closed table, while sorting and swapping rewrite records of the open
 * one and must drop the cached record and deleted counts.
 */
#include "platform/data/TDBFTable.h"

#include "core/files/StoredPath.h"
#include "core/support/CodePage.h"
#include "platform/data/DataTexts.h"
#include "platform/data/DbfCodePage.h"
#include "platform/data/DbfFiles.h"
#include "platform/data/DbfTableFile.h"
#include "platform/data/DbtMemoFile.h"
#include "platform/data/EDBFException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <numeric>

namespace {

// Field types a definition set before opening may give an "N" column.
bool NarrowsNumberColumn(TFieldType Type, const TDBFField &Field)
{
    if (Field.DataType() != dtInteger && Field.DataType() != dtFloat)
        return false;
    // Currency may sit on whole and fractional columns alike; the three types below need a column
    // the codec reads as dtInteger.
    if (Type == ftCurrency)
        return true;
    return Field.DataType() == dtInteger && (Type == ftAutoInc || Type == ftSmallint || Type == ftWord);
}

// What ColumnFor tells CreateTable to put in a descriptor. Length is wider than the single byte
// the file has for it, so that a width over 255 can still be noticed and refused.
struct CreatedColumn
{
    char Type;
    int Length;
    quint8 Decimals;
    quint8 SubType;
};

// Text kinds all become "C" columns and are told apart by SubType. A wide string takes two bytes a
// character, so Size 20 gives 40 bytes, and BuildFields halves the width again on opening. A type
// without a column throws, which happens before CreateTable has written anything.
CreatedColumn ColumnFor(const TFieldDef &Def)
{
    switch (Def.DataType) {
    case ftString: return {'C', Def.Size, 0, 0};
    case ftWideString: return {'C', 2 * Def.Size, 0, 3};
    case ftTime: return {'C', 6, 0, 1};
    case ftDateTime: return {'C', 14, 0, 2};
    // Both types give the same column, so the file cannot tell them apart afterwards; a definition
    // set before opening has to.
    case ftSmallint:
    case ftWord: return {'N', 6, 0, 0};
    case ftInteger: return {'N', 11, 0, 0};
    case ftAutoInc: return {'N', 10, 0, 0};
    case ftFloat: return {'N', 20, 6, 0};
    case ftCurrency: return {'N', 20, 4, 0};
    case ftDate: return {'D', 8, 0, 0};
    case ftBoolean: return {'L', 1, 0, 0};
    case ftMemo: return {'M', 10, 0, 0};
    default:
        throw EDBFException(DataTexts::DbfCreateUnsupported.arg(FieldTypeName(Def.DataType)));
    }
}

// Falls back to the stored spelling when no file is found. A file that differs in letter case is
// thus replaced by CreateTable instead of getting a second one beside it.
QString ResolvedPath(const QString &TableName)
{
    const QString path = StoredPath(TableName);
    const QString found = DbfFiles::FindIgnoringCase(path);
    return found.isEmpty() ? path : found;
}

} // namespace

TDBFTable::TDBFTable(QObject *AOwner)
    : TDataSet(AOwner)
    , m_dbFilter(this)
{
}

// Closing has to happen here: once the base destructor runs, a virtual call no longer reaches this
// class's InternalClose.
TDBFTable::~TDBFTable()
{
    try {
        Close();
    } catch (const Exception &) {
        // Closing only releases the files.
    }
}

void TDBFTable::CheckClosed() const
{
    if (Active())
        throw Exception(DataTexts::DataSetOpen);
}

void TDBFTable::SetExclusive(bool Value)
{
    CheckClosed();
    m_exclusive = Value;
}

void TDBFTable::SetReadOnly(bool Value)
{
    CheckClosed();
    m_readOnly = Value;
}

void TDBFTable::SetTableName(const QString &Value)
{
    CheckClosed();
    m_tableName = Value;
}

void TDBFTable::SetShowDeleted(bool Value)
{
    if (m_showDeleted == Value)
        return;
    // Posts a pending edit first. If that throws, the setting is still the old one.
    if (Active())
        CheckBrowseMode();
    m_showDeleted = Value;
    // The current record may have just become hidden, so the position is sought again from the
    // start.
    if (Active())
        First();
}

// --- opening and closing ------------------------------------------------

void TDBFTable::InternalOpen()
{
    const QString path = StoredPath(m_tableName);
    const QString found = DbfFiles::FindIgnoringCase(path);
    if (found.isEmpty())
        throw EDBFException(DataTexts::DbfFileNotFound.arg(m_tableName));
    // The read-only attribute: the owner may not write (as for root, who
    // may write anyway), or this user may not.
    const QFileInfo info(found);
    // Settled before OpenFiles, which passes the flag on when it opens and locks both files.
    if (!info.permissions().testFlag(QFile::WriteOwner) || !info.isWritable())
        m_readOnly = true;
    // BuildFields decodes the column names with this code page, so it must be set before the files
    // are opened and read.
    m_codePage = DbfCodePage::For(CodePage::legacy());
    try {
        OpenFiles(found);
        BuildFields(FieldDefs());
    } catch (...) {
        // The dataset is not active yet at this point, so Close would return without doing
        // anything. The files and their locks are released directly.
        InternalClose();
        throw;
    }
    m_dbFilter.SetOptions(FilterOptions());
    m_dbFilter.SetFilter(Filter()); // the fields are resolved anew
    m_current = -1;
    // One empty slot a column; NextAutoInc fills a slot when a new row first needs a number.
    m_autoIncMax.assign(size_t(m_dbfFields.Count()), std::nullopt);
    ForgetRowCounts();
}

// The devices are opened and locked before their readers touch them. The header must be read
// before the memo part, because it tells whether a memo file belongs to the table and which
// version it follows.
void TDBFTable::OpenFiles(const QString &Path)
{
    m_file = std::make_unique<QFile>(Path);
    DbfFiles::OpenLocked(*m_file, m_readOnly, m_exclusive);
    m_table = std::make_unique<DbfTableFile>(m_file.get(), Path);
    m_table->ReadStructure();
    if (!m_table->Header().HasMemoFile())
        return;
    // A table whose memo file is missing still opens; its memos fail when
    // they are read or written.
    const QString memoPath = DbfFiles::MemoFileFor(Path);
    if (!QFileInfo::exists(memoPath))
        return;
    m_memoDevice = std::make_unique<QFile>(memoPath);
    DbfFiles::OpenLocked(*m_memoDevice, m_readOnly, m_exclusive);
    m_memo = std::make_unique<DbtMemoFile>(m_memoDevice.get(), memoPath,
                                           m_table->Header().Version == TDbfHeader::VersionMemoIII);
    m_memo->ReadHeader();
}

// Works on local copies and assigns the members at the end, so a refused file leaves the previous
// fields and definitions in place. InternalOpen passes FieldDefs() itself as Requested, so the
// definitions may be overwritten only after the loop has finished looking names up.
void TDBFTable::BuildFields(const TFieldDefs &Requested)
{
    const QList<DbfDescriptor> &descriptors = m_table->Descriptors();
    if (descriptors.isEmpty())
        throw EDBFException(DataTexts::DbfNoFields);
    TDBFFields fields;
    std::vector<TFieldType> types;
    TFieldDefs defs;
    for (const DbfDescriptor &descriptor : descriptors) {
        const QString name = m_codePage->Decode(descriptor.Name.constData(), descriptor.Name.size());
        // The limit counts bytes as stored in the file, not decoded characters.
        if (descriptor.Name.size() > 10)
            throw EDBFException(DataTexts::DbfNameTooLong.arg(name));
        TDBFField &field = fields.Add(name, DbfFieldCodec::DataTypeOf(descriptor), descriptor.Length,
                                      descriptor.Decimals);
        // The file's widths hold, also for the fixed-width types.
        field.SetSize(descriptor.Length);
        field.SetOffset(quint16(descriptor.Offset));
        TFieldType type = DbfFieldCodec::FieldTypeOf(field.DataType());
        // A requested type that does not narrow an "N" column is ignored without an error.
        // Accepted ones end up in the new definitions, so closing and opening again keeps, for
        // example, an ftAutoInc column.
        if (const TFieldDef *asked = Requested.Find(name); asked && NarrowsNumberColumn(asked->DataType, field))
            type = asked->DataType;
        field.SetAutoInc(type == ftAutoInc);
        types.push_back(type);
        const bool text = type == ftString || type == ftWideString;
        // Definitions give text sizes in characters and the file in bytes: a wide column of 40
        // bytes gets size 20. Other types get 0.
        defs.Add(name, type, text ? (type == ftWideString ? field.Size() / 2 : field.Size()) : 0);
    }
    m_dbfFields = std::move(fields);
    m_types = std::move(types);
    FieldDefs() = defs;
}

// Also cleans up after a failed open, when some of these members may still be null.
void TDBFTable::InternalClose()
{
    // Every post and delete has written the header already.
    m_dbFilter.ClearFilter(); // it points at the fields just destroyed
    // The readers were given raw pointers to the devices, so they go before the files they work
    // on.
    m_table.reset();
    m_memo.reset();
    m_file.reset();
    m_memoDevice.reset();
    m_current = -1;
    m_record.clear();
    ForgetRowCounts();
}

// The filler for unused text bytes follows DbfMode: a space in the normal mode, a zero byte in the
// extended one. Reading and writing both take it from here, so that they agree on what padding is.
DbfFieldCodec::Fillers TDBFTable::Fill() const
{
    DbfFieldCodec::Fillers fill;
    fill.String = m_dbfMode == dbfNormal ? ' ' : '\0';
    fill.BlankPaddedWideText = m_dbfMode == dbfNormal;
    return fill;
}

// The type the dataset shows, which may be narrower than the field's own DataType(). An index out
// of range throws.
TFieldType TDBFTable::TypeOf(int Field) const
{
    return m_types.at(size_t(Field));
}

// --- reading ------------------------------------------------------------

int TDBFTable::InternalRecordCount() const
{
    return m_table ? m_table->RecordCount() : 0;
}

bool TDBFTable::InternalGetRecord(int Index)
{
    if (!m_table || Index < 0 || Index >= m_table->RecordCount())
        return false;
    // The same index is not read twice. Code that changes stored records must therefore replace
    // m_record or reset m_current, or the old bytes would be served as current.
    if (Index != m_current || m_record.isEmpty()) {
        m_record = QByteArray(m_table->Record(Index), m_table->RecordSize());
        m_current = Index;
    }
    return true;
}

// Byte 0 of a record is its deletion mark. DbfMode plays no part here; it affects counts and
// numbering, not which rows are visible.
bool TDBFTable::InternalRecordShown() const
{
    return m_showDeleted || m_record.isEmpty() || m_record.at(0) != DbfTableFile::Deleted;
}

Variant TDBFTable::InternalGetFieldValue(int Field) const
{
    if (m_current < 0 || m_record.isEmpty())
        return Variant::null();
    const TDBFField &field = m_dbfFields.Items(Field);
    // Offsets count from the byte after the deletion mark, so a column with Offset 0 begins at
    // byte 1 of the record.
    const char *bytes = m_record.constData() + 1 + field.Offset();
    // A memo column holds only a block number; the text comes from the memo file. Empty text is
    // returned as Null, so a cleared memo and one that was not filled in look the same.
    if (TypeOf(Field) == ftMemo) {
        const QString text = MemoText(Field, m_record.constData());
        return text.isEmpty() ? Variant::null() : Variant(text);
    }
    return DbfFieldCodec::Read(field, TypeOf(Field), bytes, *m_codePage, Fill());
}

// Opening tolerates a missing memo file, so this is where its absence is reported, with the name
// of the column that needed it.
DbtMemoFile &TDBFTable::Memo(int Field) const
{
    if (!m_memo)
        throw EDBFException(DataTexts::DbfNoMemoFile.arg(m_dbfFields.Items(Field).FieldName()));
    return *m_memo;
}

// Takes the raw record as an argument so that SortTable can read memos from its bulk copy without
// moving the current record.
QString TDBFTable::MemoText(int Field, const char *Record) const
{
    const TDBFField &field = m_dbfFields.Items(Field);
    const quint32 block = DbfFieldCodec::MemoBlock(Record + 1 + field.Offset(), field.Size());
    // Block 0 means no memo. Returning before Memo() is called lets rows without memos be read
    // even when the memo file is missing.
    if (block == 0)
        return QString();
    const QByteArray bytes = Memo(Field).Read(block);
    return m_codePage->Decode(bytes.constData(), bytes.size());
}

// --- writing ------------------------------------------------------------

int TDBFTable::InternalPost(int Index, const QList<Variant> &Values)
{
    // Post passes -1 for a new row. An index that cannot be loaded is treated as a new row too.
    const bool editing = Index >= 0 && InternalGetRecord(Index);
    // Changes go to a copy, because the loop still compares against the old values in m_record. If
    // a value is refused or a write fails, m_record keeps its former bytes.
    QByteArray record = editing ? m_record : QByteArray(m_table->RecordSize(), Fill().String);
    // An edited record keeps its mark, so editing a deleted row does not bring it back.
    record[0] = editing ? record.at(0) : DbfTableFile::Valid;
    const DbfFieldCodec::Fillers fill = Fill();
    std::vector<int> memos;
    for (int i = 0; i < m_dbfFields.Count(); ++i) {
        Variant value = Values.value(i, Variant::null());
        // A field whose value did not change keeps its bytes, so an edit
        // changes only what was edited.
        if (editing && value == InternalGetFieldValue(i))
            continue;
        if (TypeOf(i) == ftMemo) {
            memos.push_back(i);
            continue;
        }
        // On a new row, Null or 0 asks for the next number; another value is stored as given.
        // Edits do not number anything, so a 0 entered there stays 0.
        if (!editing && TypeOf(i) == ftAutoInc && (value.isNull() || value.toInt64() == 0))
            value = Variant(static_cast<long long>(NextAutoInc(i)));
        const TDBFField &field = m_dbfFields.Items(i);
        DbfFieldCodec::Write(field, TypeOf(i), value, record.data() + 1 + field.Offset(), *m_codePage, fill);
    }
    // Memos last: a value another column refuses leaves no memo behind.
    for (int i : memos)
        WriteMemo(i, Values.value(i, Variant::null()), record);
    int index = Index;
    // An edit does not change the number of records, so the header is written after an append
    // only.
    if (editing) {
        m_table->WriteRecord(Index, record);
    } else {
        index = m_table->AppendRecord(record);
        m_table->WriteHeader();
    }
    // Read back from the finished record, after the write succeeded, so a failed post uses up no
    // number. A number entered by hand counts as well: with 41 as the largest, posting 100 makes
    // the next one 101.
    for (int i = 0; i < m_dbfFields.Count(); ++i) {
        if (TypeOf(i) == ftAutoInc)
            NoteAutoInc(i, DbfFieldCodec::Read(m_dbfFields.Items(i), ftAutoInc,
                                               record.constData() + 1 + m_dbfFields.Items(i).Offset(),
                                               *m_codePage, fill));
    }
    // Post loads this index right afterwards and finds it current already, without reading the
    // file again.
    m_record = record;
    m_current = index;
    ForgetRowCounts();
    return index;
}

// A memo is appended to the memo file; its old blocks are not reused. An
// empty memo clears the column.
void TDBFTable::WriteMemo(int Field, const Variant &Value, QByteArray &Record)
{
    const TDBFField &field = m_dbfFields.Items(Field);
    // Points into the caller's record, which InternalPost writes once all memos are done.
    char *bytes = Record.data() + 1 + field.Offset();
    const QString text = Value.isNull() || Value.isEmpty() ? QString() : Value.toText();
    if (text.isEmpty()) {
        std::fill(bytes, bytes + field.Size(), DbfFieldCodec::Fillers::Number);
        return;
    }
    const QByteArray encoded = DbfFieldCodec::EncodeText(field, text, *m_codePage);
    // The text is in the memo file before the record that refers to it is written, so a stored
    // record does not point to a block still to come.
    const quint32 block = Memo(Field).Append(encoded);
    DbfFieldCodec::WriteMemoBlock(block, bytes, field.Size());
}

// The first call scans the table; later ones use the remembered maximum. The number is not
// reserved here: NoteAutoInc raises the maximum once the row is written. Values 3, Null and 7 give
// 8, and an empty table gives 1.
qint64 TDBFTable::NextAutoInc(int Field)
{
    std::optional<qint64> &largest = m_autoIncMax[size_t(Field)];
    if (!largest) {
        // Every record counts, deleted ones too: packing them out must not
        // free their numbers.
        qint64 max = 0;
        const TDBFField &field = m_dbfFields.Items(Field);
        for (int i = 0; i < m_table->RecordCount(); ++i) {
            const Variant value = DbfFieldCodec::Read(field, ftAutoInc, m_table->Record(i) + 1 + field.Offset(),
                                                      *m_codePage, Fill());
            if (!value.isNull())
                max = std::max(max, value.toInt64());
        }
        largest = max;
    }
    return *largest + 1;
}

void TDBFTable::NoteAutoInc(int Field, const Variant &Value)
{
    std::optional<qint64> &largest = m_autoIncMax[size_t(Field)];
    // A column not scanned yet stays that way, since the later scan will meet this record in the
    // file. The maximum is not lowered when an edit makes a number smaller.
    if (largest && !Value.isNull())
        largest = std::max(*largest, Value.toInt64());
}

void TDBFTable::InternalDelete(int Index)
{
    // A record already marked is left alone; otherwise the extended mode would count it twice in
    // DeletedCount.
    if (!InternalGetRecord(Index) || m_record.at(0) == DbfTableFile::Deleted)
        return;
    QByteArray record = m_record;
    // Deleting sets the mark and keeps the other bytes, so indexes and bookmarks of later records
    // stay valid until the table is packed.
    record[0] = DbfTableFile::Deleted;
    m_table->WriteRecord(Index, record);
    m_record = record;
    if (m_dbfMode == dbfExtended) {
        ++m_table->Header().DeletedCount;
        m_table->WriteHeader();
    }
    ForgetRowCounts();
}

// --- counts and row numbers ---------------------------------------------

int TDBFTable::DeletedCount() const
{
    CheckActive();
    return m_table->Header().DeletedCount;
}

int TDBFTable::RecordCount() const
{
    CheckActive();
    const int count = m_table->RecordCount();
    if (m_dbfMode == dbfNormal)
        return count;
    // The deleted count comes from the file and need not fit the records there, so the result is
    // held at 0 or above.
    return std::max(0, count - m_table->Header().DeletedCount);
}

// Asks the dataset for its position, because m_current is merely the record last loaded. When a
// filter rejects all rows, m_current still names one of them while the dataset stands on none.
int TDBFTable::CurrentIndex() const
{
    const TBookmark bookmark = GetBookmark();
    return bookmark.IsValid() ? int(bookmark.Value) : -1;
}

int TDBFTable::RecNo() const
{
    CheckActive();
    const int index = CurrentIndex();
    if (index < 0)
        return 1;
    if (!m_trueRecNo)
        return index + 1;
    // Entry i holds the number of deleted records before index i, with one more entry than there
    // are records, so an empty vector means not built. For kept, deleted, kept the entries are 0,
    // 0, 1, 1, and index 2 gets number 2 + 1 - 1 = 2. A deleted row that is shown gets the number
    // of the next kept one.
    if (m_deletedBefore.empty()) {
        auto *table = m_table.get();
        m_deletedBefore.resize(size_t(table->RecordCount()) + 1, 0);
        for (int i = 0; i < table->RecordCount(); ++i)
            m_deletedBefore[size_t(i) + 1] =
                m_deletedBefore[size_t(i)] + (table->Record(i)[0] == DbfTableFile::Deleted ? 1 : 0);
    }
    return index + 1 - m_deletedBefore.at(size_t(index));
}

// Scans from the start and looks at marks alone; neither ShowDeleted nor a filter matters. With
// records kept, deleted, kept, position 2 gives index 2. The counter rises on kept records only,
// because the mark is tested first.
int TDBFTable::IndexOfShown(int Position)
{
    int seen = 0;
    for (int i = 0; i < m_table->RecordCount(); ++i) {
        if (m_table->Record(i)[0] != DbfTableFile::Deleted && ++seen == Position)
            return i;
    }
    return -1;
}

void TDBFTable::SetRecNo(int RecNo)
{
    // May post a pending new row, so the counts below must be taken after it.
    CheckBrowseMode();
    int index = -1;
    if (m_dbfMode == dbfNormal)
        index = RecNo >= 1 && RecNo <= m_table->RecordCount() ? RecNo - 1 : -1;
    else if (RecNo >= 1 && RecNo <= RecordCount())
        index = IndexOfShown(RecNo);
    // GotoBookmark does not consult the filter, so this can stand on a row that browsing would
    // skip.
    if (index >= 0)
        GotoBookmark(TBookmark{index});
}

// --- filter -------------------------------------------------------------

bool TDBFTable::FilterRecord()
{
    // Both must accept. The event handler is asked only about records the filter expression lets
    // through.
    return m_dbFilter.Evaluate() && TDataSet::FilterRecord();
}

void TDBFTable::FilterChanged()
{
    // This can run while the table is closed; InternalOpen hands over both settings again once the
    // fields exist.
    m_dbFilter.SetOptions(FilterOptions());
    m_dbFilter.SetFilter(Filter());
}

// --- creating, packing, sorting -----------------------------------------

void TDBFTable::CreateTable()
{
    CheckClosed();
    const QString path = ResolvedPath(m_tableName);
    const DbfCodePage &codePage = *DbfCodePage::For(CodePage::legacy());
    TDbfHeader header;
    const QDate today = QDate::currentDate();
    // The header keeps the year in one byte counted from 1900, so 2024 is stored as 124.
    header.Year = quint8(today.year() - 1900);
    header.Month = quint8(today.month());
    header.Day = quint8(today.day());
    header.Reserved3 = 4;
    QList<DbfDescriptor> descriptors;
    for (const TFieldDef &def : FieldDefs()) {
        const CreatedColumn column = ColumnFor(def);
        const QString name = def.Name.left(10).toUpper();
        // Checked before the cast to one byte below, where a wide string of 128 characters, 256
        // bytes, would turn into width 0.
        if (column.Length < 0 || column.Length > 255)
            throw EDBFException(DataTexts::DbfColumnTooWide.arg(name).arg(column.Length));
        DbfDescriptor descriptor;
        if (!codePage.Encode(name, descriptor.Name))
            throw EDBFException(DataTexts::DbfNotInCodePage.arg(name, name, QString::fromLatin1(codePage.Name())));
        // Cut a second time, now in bytes: upper-casing can lengthen a name, as "ß" becomes "SS",
        // and BuildFields refuses names over ten bytes.
        descriptor.Name.truncate(10);
        descriptor.Type = column.Type;
        descriptor.Length = quint8(column.Length);
        descriptor.Decimals = column.Decimals;
        descriptor.SubType = column.SubType;
        // One memo column is enough to change the version, which also decides below whether a memo
        // file is created.
        if (column.Type == 'M')
            header.Version = TDbfHeader::VersionMemo;
        descriptors.append(descriptor);
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    const auto save = [](const QString &file, const QByteArray &bytes) {
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw EDBFException(DataTexts::DbfCannotWrite.arg(file, out.errorString()));
    };
    // By now all columns have been checked, so a bad definition leaves the files on disk alone.
    save(path, DbfTableFile::NewFile(header, descriptors));
    if (header.Version == TDbfHeader::VersionMemo)
        save(DbfFiles::MemoFileFor(path), DbtMemoFile::NewFile(QFileInfo(path).completeBaseName()));
}

// The records that are not deleted go to "<name>.new", which then replaces
// the table in one rename. The table is locked exclusively meanwhile.
void TDBFTable::PackTable()
{
    CheckClosed();
    if (m_tableName.isEmpty())
        throw EDBFException(DataTexts::DbfNoTableName);
    const QString path = DbfFiles::FindIgnoringCase(StoredPath(m_tableName));
    if (path.isEmpty())
        throw EDBFException(DataTexts::DbfTableMissing.arg(m_tableName));
    QFile file(path);
    // Opened read-only, because the original is not written to: the rename at the end replaces it
    // as a whole.
    DbfFiles::OpenLocked(file, true, true);
    DbfTableFile table(&file, path);
    table.ReadStructure();
    // The header block with its descriptors is taken over byte for byte; just the fixed part at
    // its start is replaced further down. Reading the structure has moved the file position, hence
    // the seek.
    file.seek(0);
    QByteArray bytes = file.read(table.Header().HeaderSize);
    const int size = table.RecordSize();
    const QByteArray records = table.ReadAllRecords();
    int kept = 0;
    for (qsizetype at = 0; at < records.size(); at += size) {
        if (records.at(at) == DbfTableFile::Deleted)
            continue;
        // Kept records are copied unchanged. The memo file is not touched, so their block numbers
        // remain valid.
        bytes.append(records.constData() + at, size);
        ++kept;
    }
    bytes.append(DbfTableFile::EndOfFile);
    TDbfHeader header = table.Header();
    header.RecordCount = kept;
    header.DeletedCount = 0;
    header.RecordSize = quint16(size);
    bytes.replace(0, TDbfHeader::Size, header.ToBytes());

    const QFileInfo info(path);
    // The new file is in the table's own directory, since a rename can replace a file in one step
    // only within one file system.
    const QString newPath = info.dir().filePath(info.completeBaseName() + QStringLiteral(".new"));
    QFile::remove(newPath);
    QFile out(newPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        out.remove();
        throw EDBFException(DataTexts::DbfCannotWrite.arg(newPath, out.errorString()));
    }
    // Without this the packed table would have the default permissions of a new file.
    out.setPermissions(file.permissions());
    out.close();
    // On POSIX systems std::rename replaces an existing target, which QFile::rename refuses to do.
    // The old file is still open here, so its lock lasts past the exchange.
    if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved at once, since removing the new file may change errno.
        const int error = errno;
        QFile::remove(newPath);
        throw EDBFException(DataTexts::DbfDeleteFailed.arg(path).arg(error));
    }
}

void TDBFTable::SortTable(const QStringList &SortFields)
{
    CheckActive();
    if (m_readOnly)
        throw EDBFException(DataTexts::DbfSortReadOnly);
    // A pending edit must be in the file before all records are read, or the sorted copy would
    // lack it.
    CheckBrowseMode();
    QList<int> keys;
    for (const QString &name : SortFields)
        keys.append(FieldByName(name.trimmed())->Index());

    const int size = m_table->RecordSize();
    const int count = m_table->RecordCount();
    const QByteArray records = m_table->ReadAllRecords();
    // The keys are decoded once a record, not at each comparison, which for memos would mean
    // reading the memo file again and again.
    std::vector<std::vector<Variant>> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The product is formed in 64 bits: 100,000 records of 30,000 bytes already exceed an int.
        const char *record = records.constData() + qint64(i) * size;
        for (int field : std::as_const(keys)) {
            values[size_t(i)].push_back(TypeOf(field) == ftMemo
                                            ? Variant(MemoText(field, record))
                                            : DbfFieldCodec::Read(m_dbfFields.Items(field), TypeOf(field),
                                                                  record + 1 + m_dbfFields.Items(field).Offset(),
                                                                  *m_codePage, Fill()));
        }
    }
    // Numbers and dates compare as numbers, everything else as text by
    // code point; Null goes first.
    const auto compare = [&](const Variant &a, const Variant &b, TFieldType type) {
        // With one side Null the result is -1 or 1, and with both it is 0, so Nulls tie and the
        // next key decides.
        if (a.isNull() || b.isNull())
            return int(!a.isNull()) - int(!b.isNull());
        if (IsNumberFieldType(type) || IsDateTimeFieldType(type) || type == ftBoolean) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
    };
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes instead of records. The first key that differs decides; rows equal in all keys
    // keep their old order, and with no keys nothing moves.
    std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
        for (int k = 0; k < keys.size(); ++k) {
            const int c = compare(values[size_t(left)][size_t(k)], values[size_t(right)][size_t(k)],
                                  TypeOf(keys[k]));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    QByteArray sorted;
    sorted.reserve(records.size());
    // Whole records are copied, deleted ones too, so each keeps its mark and the header's counts
    // still hold.
    for (int index : order)
        sorted.append(records.constData() + qint64(index) * size, size);
    m_table->WriteAllRecords(sorted);
    // The cached bytes belong to the old order, and First would otherwise accept them if the index
    // happened to match.
    m_current = -1;
    m_record.clear();
    ForgetRowCounts();
    First();
}

void TDBFTable::SwapRecords(int Rec1, int Rec2)
{
    CheckActive();
    if (m_readOnly)
        throw EDBFException(DataTexts::DbfSortReadOnly);
    CheckBrowseMode();
    if (Rec1 < 1 || Rec2 < 1)
        return;
    // Turns a 1-based position into a physical index, or -1 past the end. In the extended mode
    // position 2 of kept, deleted, kept is index 2, in the normal mode index 1.
    const auto indexOf = [this](int position) {
        if (m_dbfMode == dbfExtended)
            return IndexOfShown(position);
        return position <= m_table->RecordCount() ? position - 1 : -1;
    };
    const int first = indexOf(Rec1);
    const int second = indexOf(Rec2);
    if (first < 0 || second < 0 || first == second)
        return;
    // Both records are copied first, because the first write overwrites the bytes that the second
    // one needs.
    const QByteArray a(m_table->Record(first), m_table->RecordSize());
    const QByteArray b(m_table->Record(second), m_table->RecordSize());
    m_table->WriteRecord(first, b);
    m_table->WriteRecord(second, a);
    m_current = -1;
    m_record.clear();
    ForgetRowCounts();
    // The dataset stays at its physical position, which may now hold the other record, so the row
    // is loaded again.
    const int current = CurrentIndex();
    if (current >= 0)
        GotoBookmark(TBookmark{current});
}
