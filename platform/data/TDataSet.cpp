/*
 * Keeps the position, the edit state and the edit buffer of a dataset, while derived classes read
 * and write records through the Internal methods. A move asks SeekAccepted for an index that
 * exists, is shown and passes the filter, and m_index, m_bof and m_eof record the outcome. Edit
 * and Insert fill m_buffer, which then serves field values until Post hands it to InternalPost or
 * Cancel drops it. Moves post a pending edit first, so they can write and can fail. Seeking
 * changes the record the derived class has loaded, so a search that finds nothing must load the
 * old one again or declare that there is none.
 */
#include "platform/data/TDataSet.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"

TDataSet::TDataSet(QObject *parent)
    : QObject(parent)
{
}

TDataSet::~TDataSet() = default;

void TDataSet::Open()
{
    if (Active())
        return;
    // InternalOpen supplies the definitions CreateFields works from. The state changes after both,
    // so an exception from either leaves the dataset inactive.
    InternalOpen();
    CreateFields();
    m_state = dsBrowse;
    try {
        First();
    } catch (...) {
        // The dataset counts as active by now, so Close releases everything.
        Close();
        throw;
    }
}

// A pending edit is dropped, not posted. The field objects are destroyed, so pointers from
// FindField do not outlive this call.
void TDataSet::Close()
{
    if (!Active())
        return;
    m_buffer.clear();
    m_state = dsInactive;
    SetNoRecord();
    m_fields.clear();
    InternalClose();
}

void TDataSet::CreateFields()
{
    m_fields.clear();
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        const TFieldDef &def = m_fieldDefs.Items(i);
        // The position i becomes the field's index, the number by which the Internal methods are
        // later asked for values.
        m_fields.push_back(std::make_unique<TField>(this, i, def.Name, def.DataType, def.Size));
    }
}

// Returns a pointer the dataset owns, or null. Among names that differ only in case, the first one
// wins.
TField *TDataSet::FindField(const QString &FieldName) const
{
    for (const auto &field : m_fields) {
        if (field->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &FieldName) const
{
    TField *field = FindField(FieldName);
    if (!field)
        throw Exception(DataTexts::FieldNotFound.arg(FieldName));
    return field;
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw Exception(DataTexts::DataSetClosed);
}

void TDataSet::CheckBiDirectional() const
{
    if (IsUniDirectional())
        throw Exception(DataTexts::UniDirectional);
}

// Ends a pending edit by posting it. An exception from Post reaches the caller, and the move or
// change it was about to make does not happen.
void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (m_state == dsEdit || m_state == dsInsert)
        Post();
}

// --- navigation ---------------------------------------------------------

// Whether the filter accepts the record InternalGetRecord just made current.
bool TDataSet::RecordAccepted()
{
    // In the dsFilter state GetFieldValue reads the loaded record even while m_index is -1, as it
    // is during the first search after opening. The old state must return on an exception too, or
    // the dataset would stay in dsFilter.
    const TDataSetState saved = m_state;
    m_state = dsFilter;
    bool accepted = false;
    try {
        accepted = FilterRecord();
    } catch (...) {
        m_state = saved;
        throw;
    }
    m_state = saved;
    return accepted;
}

// The first accepted record from From on in direction Step; -1 when none.
int TDataSet::SeekAccepted(int From, int Step)
{
    for (int i = From; i >= 0; i += Step) {
        if (!InternalGetRecord(i))
            return -1; // past the end; the start side ends at -1 in the loop
        // Tested before the filter, so a filter handler does not see hidden rows.
        if (!InternalRecordShown())
            continue;
        if (!m_filtered || RecordAccepted())
            return i;
    }
    return -1;
}

void TDataSet::RestoreCurrent()
{
    if (m_index >= 0)
        InternalGetRecord(m_index);
}

void TDataSet::SetCurrent(int Index)
{
    m_index = Index;
    m_bof = false;
    m_eof = false;
}

// With no record both ends are reached at once, so loops in either direction stop immediately.
void TDataSet::SetNoRecord()
{
    m_index = -1;
    m_bof = true;
    m_eof = true;
}

void TDataSet::First()
{
    CheckBrowseMode();
    // A forward-only dataset may still call this before it has moved past index 0, as Open does.
    if (m_index > 0)
        CheckBiDirectional();
    const int index = SeekAccepted(0, 1);
    if (index < 0) {
        SetNoRecord();
        return;
    }
    SetCurrent(index);
    // Set after SetCurrent, which clears both flags.
    m_bof = true;
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (m_eof)
        return;
    const int index = SeekAccepted(m_index + 1, 1);
    // The end is noticed by the step that fails, not on reaching the last row. With three rows,
    // Next at index 2 sets m_eof and stays at index 2.
    if (index < 0) {
        m_eof = true;
        RestoreCurrent();
        return;
    }
    SetCurrent(index);
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    CheckBiDirectional();
    if (m_bof)
        return;
    const int index = m_index > 0 ? SeekAccepted(m_index - 1, -1) : -1;
    if (index < 0) {
        m_bof = true;
        RestoreCurrent();
        return;
    }
    SetCurrent(index);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    CheckBiDirectional();
    const int count = InternalRecordCount();
    // Starts from the last physical record and walks back over hidden or rejected ones.
    const int index = count > 0 ? SeekAccepted(count - 1, -1) : -1;
    if (index < 0) {
        SetNoRecord();
        return;
    }
    SetCurrent(index);
    m_eof = true;
}

// Returns the rows really moved, negative when going back. From index 1 of three visible rows,
// MoveBy(5) returns 1: the second step leaves m_index unchanged and ends the loop.
int TDataSet::MoveBy(int Distance)
{
    int moved = 0;
    while (Distance > 0 && !m_eof) {
        const int before = m_index;
        Next();
        if (m_index == before)
            break;
        ++moved;
        --Distance;
    }
    while (Distance < 0 && !m_bof) {
        const int before = m_index;
        Prior();
        if (m_index == before)
            break;
        --moved;
        ++Distance;
    }
    return moved;
}

bool TDataSet::IsEmpty() const
{
    CheckActive();
    // Means no visible row, so a filter that rejects everything makes the dataset empty. A row
    // being inserted counts as one.
    return m_index < 0 && m_state != dsInsert;
}

int TDataSet::RecordCount() const
{
    CheckActive();
    return InternalRecordCount();
}

int TDataSet::RecNo() const
{
    CheckActive();
    // Counts physical records, so skipped rows leave gaps in the numbers.
    return m_index < 0 ? 0 : m_index + 1;
}

// --- editing ------------------------------------------------------------

void TDataSet::Edit()
{
    CheckActive();
    // Calling this again while editing keeps the values already changed.
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    if (!CanModify())
        throw Exception(DataTexts::ReadOnlyDataSet);
    if (m_index < 0)
        throw Exception(DataTexts::DataSetEmpty);
    // Collected in a local list first, so a value that cannot be read leaves the dataset browsing.
    QList<Variant> values;
    values.reserve(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
        values.append(InternalGetFieldValue(i));
    m_buffer = std::move(values);
    m_state = dsEdit;
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    if (!CanModify())
        throw Exception(DataTexts::ReadOnlyDataSet);
    // m_index still names the old row during an insert, which is where Cancel returns to.
    m_buffer = QList<Variant>(FieldCount(), Variant::null());
    m_state = dsInsert;
}

void TDataSet::Append()
{
    // Post passes -1 for every new row, so InternalPost alone decides where it is stored.
    Insert();
}

void TDataSet::Post()
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        throw Exception(DataTexts::NotEditing);
    // A failed write leaves the record in its edit state for the caller to
    // correct or cancel.
    const int index = InternalPost(m_state == dsInsert ? -1 : m_index, m_buffer);
    m_state = dsBrowse;
    m_buffer.clear();
    // The posted row becomes current without asking the filter, so it can stay in view although
    // the filter would reject it.
    InternalGetRecord(index);
    SetCurrent(index);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    m_state = dsBrowse;
    m_buffer.clear();
    RestoreCurrent();
}

void TDataSet::Delete()
{
    CheckActive();
    // A row being inserted is not stored yet; giving it up is all there is to delete.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (!CanModify())
        throw Exception(DataTexts::ReadOnlyDataSet);
    if (m_index < 0)
        throw Exception(DataTexts::DataSetEmpty);
    const int deleted = m_index;
    InternalDelete(deleted);
    // The search begins at the deleted index itself: a deleted row that is still shown stays
    // current, otherwise the next one follows. If none follows it goes backwards, so deleting the
    // last of three rows leads to index 1.
    int index = SeekAccepted(deleted, 1);
    if (index < 0 && deleted > 0)
        index = SeekAccepted(deleted - 1, -1);
    if (index < 0)
        SetNoRecord();
    else
        SetCurrent(index);
}

// The default for datasets that cannot write; a writable one overrides this and InternalDelete.
int TDataSet::InternalPost(int, const QList<Variant> &)
{
    throw Exception(DataTexts::ReadOnlyDataSet);
}

void TDataSet::InternalDelete(int)
{
    throw Exception(DataTexts::ReadOnlyDataSet);
}

Variant TDataSet::GetFieldValue(int Field) const
{
    CheckActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer.at(Field);
    // During a filter call the loaded record is the one meant, whatever m_index says.
    if (m_index < 0 && m_state != dsFilter)
        return Variant::null();
    return InternalGetFieldValue(Field);
}

void TDataSet::SetFieldValue(int Field, const Variant &Value)
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        throw Exception(DataTexts::NotEditing);
    // Changes the buffer only; the derived class sees the value at Post.
    m_buffer[Field] = ValueForFieldType(Fields(Field)->DataType(), Value);
}

// --- bookmarks ----------------------------------------------------------

int TDataSet::InternalBookmarkIndex(qint64 Bookmark) const
{
    const int count = InternalRecordCount();
    // The range is tested in 64 bits before the value is narrowed to int. Bookmarks here are plain
    // record indexes, so they name a position rather than a certain row.
    return Bookmark >= 0 && Bookmark < count ? int(Bookmark) : -1;
}

TBookmark TDataSet::GetBookmark() const
{
    CheckActive();
    if (m_index < 0)
        return {};
    return TBookmark{InternalGetBookmark(m_index)};
}

void TDataSet::GotoBookmark(const TBookmark &Bookmark)
{
    CheckBrowseMode();
    CheckBiDirectional();
    const int index = Bookmark.IsValid() ? InternalBookmarkIndex(Bookmark.Value) : -1;
    // The filter is not asked, so a bookmark can lead to a rejected row. On failure the old record
    // is loaded again before the exception is thrown.
    if (index < 0 || !InternalGetRecord(index)) {
        RestoreCurrent();
        throw Exception(DataTexts::BookmarkNotFound.arg(Bookmark.Value));
    }
    SetCurrent(index);
}

bool TDataSet::BookmarkValid(const TBookmark &Bookmark) const
{
    return Active() && Bookmark.IsValid() && InternalBookmarkIndex(Bookmark.Value) >= 0;
}

int TDataSet::CompareBookmarks(const TBookmark &Left, const TBookmark &Right) const
{
    // An invalid bookmark sorts after a valid one, giving 1 on the left and -1 on the right; two
    // invalid ones are equal.
    if (!Left.IsValid() || !Right.IsValid())
        return int(!Left.IsValid()) - int(!Right.IsValid());
    return Left.Value < Right.Value ? -1 : (Left.Value > Right.Value ? 1 : 0);
}

// --- locate and lookup --------------------------------------------------

QList<TField *> TDataSet::KeyFieldList(const QString &KeyFields) const
{
    QList<TField *> fields;
    // "Name; City" gives two fields. Empty parts are skipped, so a trailing semicolon does no
    // harm.
    for (const QString &name : KeyFields.split(u';', Qt::SkipEmptyParts))
        fields.append(FieldByName(name.trimmed()));
    return fields;
}

QStringList TDataSet::KeyTexts(const QList<TField *> &Fields,
                               const QList<Variant> &KeyValues) const
{
    // RecordMatches pairs keys and fields by position, so the counts must agree.
    if (KeyValues.size() != Fields.size())
        throw Exception(DataTexts::KeyValueCount.arg(KeyValues.size()).arg(Fields.size()));
    QStringList texts;
    for (const Variant &value : KeyValues)
        texts.append(value.toText());
    return texts;
}

bool TDataSet::RecordMatches(const QList<TField *> &Fields, const QStringList &Keys,
                             TLocateOptions Options) const
{
    const Qt::CaseSensitivity sensitivity = Options.testFlag(loCaseInsensitive)
                                                ? Qt::CaseInsensitive
                                                : Qt::CaseSensitive;
    for (int i = 0; i < Fields.size(); ++i) {
        QString text = Fields[i]->Value().toText();
        // Cuts the field's text to the key's length, so "Smithson" matches the key "Smith" and an
        // empty key matches anything. This holds for each key field, not just the last.
        if (Options.testFlag(loPartialKey))
            text.truncate(Keys[i].size());
        if (text.compare(Keys[i], sensitivity) != 0)
            return false;
    }
    return true;
}

bool TDataSet::Locate(const QString &KeyFields, const QList<Variant> &KeyValues,
                      TLocateOptions Options)
{
    CheckBrowseMode();
    const QList<TField *> fields = KeyFieldList(KeyFields);
    const QStringList keys = KeyTexts(fields, KeyValues);
    First();
    while (!IsEmpty()) {
        if (RecordMatches(fields, keys, Options))
            return true;
        Next();
        // At the end Next keeps the last row current, so IsEmpty would not stop the loop.
        if (m_eof)
            break;
    }
    // After a miss the dataset stands on the last accepted row, if there is one, not where it
    // started.
    m_eof = true;
    return false;
}

bool TDataSet::Locate(const QString &KeyFields, const Variant &KeyValue, TLocateOptions Options)
{
    return Locate(KeyFields, QList<Variant>{KeyValue}, Options);
}

bool TDataSet::LocateNext(const QString &KeyFields, const QList<Variant> &KeyValues,
                          TLocateOptions Options)
{
    CheckBrowseMode();
    const QList<TField *> fields = KeyFieldList(KeyFields);
    const QStringList keys = KeyTexts(fields, KeyValues);
    // The current record is tested first, so a caller standing on a match must move on to find
    // another.
    while (m_index >= 0) {
        if (RecordMatches(fields, keys, Options))
            return true;
        Next();
        if (m_eof)
            break;
    }
    m_eof = true;
    return false;
}

QList<Variant> TDataSet::LookupValues(const QString &KeyFields, const QList<Variant> &KeyValues,
                                      const QString &ResultFields)
{
    // Posting may move the dataset to a new row, so it must come before the position is saved.
    CheckBrowseMode();
    CheckBiDirectional();
    const QList<TField *> results = KeyFieldList(ResultFields);
    const int index = m_index;
    const bool bof = m_bof;
    const bool eof = m_eof;
    QList<Variant> values(results.size(), Variant::null());
    if (Locate(KeyFields, KeyValues, {})) {
        for (int i = 0; i < results.size(); ++i)
            values[i] = results[i]->Value();
    }
    // Set directly, because SetCurrent would clear the two end flags that are being restored.
    m_index = index;
    m_bof = bof;
    m_eof = eof;
    RestoreCurrent();
    return values;
}

Variant TDataSet::Lookup(const QString &KeyFields, const QList<Variant> &KeyValues,
                         const QString &ResultField)
{
    return LookupValues(KeyFields, KeyValues, ResultField).value(0, Variant::null());
}

// --- filter -------------------------------------------------------------

bool TDataSet::FilterRecord()
{
    // Without a handler every record is accepted.
    return m_onFilterRecord ? m_onFilterRecord(*this) : true;
}

void TDataSet::RefreshAfterFilterChange()
{
    // With filtering off the new filter hides nothing, so the position can stay.
    if (Active() && m_filtered)
        First();
}

void TDataSet::SetFilter(const QString &Filter)
{
    m_filter = Filter;
    // A derived class reads the text back through Filter(), so m_filter must be set before this
    // call.
    FilterChanged();
    RefreshAfterFilterChange();
}

void TDataSet::SetFiltered(bool Filtered)
{
    if (Active())
        CheckBrowseMode();
    if (m_filtered == Filtered)
        return;
    m_filtered = Filtered;
    // The current row may be rejected now, or rows before it may have appeared, so browsing starts
    // over.
    if (Active())
        First();
}

void TDataSet::SetFilterOptions(TFilterOptions Options)
{
    m_filterOptions = Options;
    FilterChanged();
    RefreshAfterFilterChange();
}

void TDataSet::SetOnFilterRecord(FilterRecordEvent Event)
{
    m_onFilterRecord = std::move(Event);
    RefreshAfterFilterChange();
}
