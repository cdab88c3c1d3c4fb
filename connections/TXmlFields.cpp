/*
 * Keeps the columns of an XML table, finds them by name and turns them into a dataset's
 * TFieldDefs. Both lookups share IndexOf, so they agree on letter case and on which duplicate
 * wins.
 */
#include "connections/TXmlFields.h"

TXmlFields::TXmlFields(QObject *owner)
    : TCollection([] { return new TXmlField; }, owner)
{
}

TXmlField *TXmlFields::Add()
{
    return static_cast<TXmlField *>(add());
}

TXmlField *TXmlFields::Add(const QString &FieldName, TXmlDataType DataType, quint16 Size)
{
    TXmlField *field = Add();
    field->FieldName = FieldName;
    field->DataType = DataType;
    field->Size = Size;
    return field;
}

TXmlField *TXmlFields::GetItem(int Index) const
{
    return static_cast<TXmlField *>(item(Index));
}

int TXmlFields::IndexOf(const QString &AFieldName) const
{
    for (int i = 0; i < count(); ++i) {
        if (GetItem(i)->FieldName.compare(AFieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TXmlField *TXmlFields::FindField(const QString &AFieldName) const
{
    const int index = IndexOf(AFieldName);
    return index < 0 ? nullptr : GetItem(index);
}

TFieldDefs TXmlFields::ToFieldDefs() const
{
    TFieldDefs defs;
    for (int i = 0; i < count(); ++i) {
        const TXmlField *field = GetItem(i);
        const TFieldType type = field->FieldType();
        // Size counts only for text: a memo with Size 50 is defined with 0, as are numbers and
        // dates.
        defs.Add(field->FieldName, type, type == ftString ? field->Size : 0);
    }
    return defs;
}

void TXmlFields::Assign(const TXmlFields &Source)
{
    if (&Source == this)
        return;
    // The old fields are deleted here, so pointers got from GetItem or FindField before the call
    // become invalid.
    clear();
    for (int i = 0; i < Source.count(); ++i)
        Add()->Assign(*Source.GetItem(i));
}
