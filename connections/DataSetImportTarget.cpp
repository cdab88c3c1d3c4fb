/*
 * Writes imported rows into a dataset and finds existing ones through an index from key text to
 * bookmarks. Begin comes first and builds the index; FindKey moves to a match and remembers it for
 * EditRow, DeleteRow and PostRow, which keep the index in step with the data.
 */
#include "connections/DataSetImportTarget.h"

DataSetImportTarget::DataSetImportTarget(TDataSet *Target)
    : m_target(Target)
{
}

void DataSetImportTarget::Begin(const QStringList &KeyFields, bool Lookup)
{
    m_lookup = Lookup;
    m_index.clear();
    m_keyFields.clear();
    // Without lookup the index stays empty, so FindKey finds nothing.
    if (!Lookup)
        return;
    for (const QString &name : KeyFields)
        m_keyFields.append(m_target->FieldByName(name));
    m_target->First();
    while (!m_target->IsEmpty()) {
        m_index[CurrentKeyText()].append(m_target->GetBookmark().Value);
        m_target->Next();
        if (m_target->Eof())
            break;
    }
}

QString DataSetImportTarget::CurrentKeyText() const
{
    QList<Variant> values;
    for (TField *field : m_keyFields)
        values.append(field->Value());
    return KeyText(values);
}

bool DataSetImportTarget::FindKey(const QList<Variant> &KeyValues)
{
    m_foundKey = KeyText(KeyValues);
    const auto it = m_index.constFind(m_foundKey);
    if (it == m_index.cend() || it->isEmpty()) {
        m_found = -1;
        return false;
    }
    // Of several rows with one key the first indexed is taken: with bookmarks 4 and 9 it is 4, and
    // 9 once DeleteRow has removed 4.
    m_found = it->first();
    m_target->GotoBookmark(TBookmark{m_found});
    return true;
}

void DataSetImportTarget::Forget(const QString &key, qint64 bookmark)
{
    auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    it->removeOne(bookmark);
    if (it->isEmpty())
        m_index.erase(it);
}

void DataSetImportTarget::AppendRow()
{
    m_found = -1;
    m_target->Append();
}

void DataSetImportTarget::EditRow()
{
    m_target->Edit();
}

void DataSetImportTarget::DeleteRow()
{
    m_target->Delete();
    Forget(m_foundKey, m_found);
}

void DataSetImportTarget::SetValue(const QString &Column, const Variant &Value)
{
    m_target->FieldByName(Column)->SetValue(Value);
}

void DataSetImportTarget::PostRow()
{
    // Read before Post, which ends the edit state.
    const bool edited = m_target->State() == dsEdit;
    m_target->Post();
    if (!m_lookup)
        return;
    const qint64 bookmark = m_target->GetBookmark().Value;
    const QString key = CurrentKeyText();
    if (edited) {
        if (key == m_foundKey)
            return; // same key: the row keeps its place in the index
        // The edited key has changed, so the bookmark moves from the old key's list to the new
        // one's.
        Forget(m_foundKey, bookmark);
    }
    m_index[key].append(bookmark);
}

void DataSetImportTarget::CancelRow()
{
    m_target->Cancel();
}
