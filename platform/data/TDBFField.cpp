/*
 * Builds the column list of a dBASE table and finds columns by name. Adding a column settles its
 * width first and then places it directly after the previous one, so columns must be added in file
 * order. Offsets are computed only at that moment; changing a width later does not move the
 * columns that follow.
 */
#include "platform/data/TDBFField.h"

#include "platform/data/DataTexts.h"
#include "platform/data/EDBFException.h"

void TDBFField::SetDataType(TDBFDataType Value)
{
    m_dataType = Value;
    switch (Value) {
    case dtDate: m_size = 8; break;
    case dtDateTime: m_size = 14; break;
    case dtTime: m_size = 6; break;
    case dtBoolean: m_size = 1; break;
    case dtMemo: m_size = 10; break;
    // Text, integer and float columns keep the width they were given.
    default: break;
    }
}

TDBFField &TDBFFields::Add(const QString &FieldName, TDBFDataType DataType, quint16 Size,
                           quint16 Precision)
{
    TDBFField field;
    field.SetFieldName(FieldName);
    field.SetSize(Size);
    // Must follow SetSize, so that a fixed width replaces the one passed in: a date added with
    // size 20 still gets 8.
    field.SetDataType(DataType);
    field.SetPrecision(Precision);
    // The first column stays at offset 0; after a column of 20 at offset 0 the next starts at 20.
    if (!m_items.isEmpty())
        field.SetOffset(quint16(m_items.last().Offset() + m_items.last().Size()));
    m_items.append(field);
    // The reference points into the list, so a later Add or Clear can invalidate it.
    return m_items.last();
}

namespace {

bool sameAsciiIgnoringCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        // Small and capital ASCII letters lie 32 apart. Other letters are compared as they are, so
        // é and É differ.
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

const TDBFField &TDBFFields::FieldByName(const QString &Name) const
{
    // With duplicate names the earliest column is returned.
    for (const TDBFField &field : m_items) {
        if (sameAsciiIgnoringCase(field.FieldName(), Name))
            return field;
    }
    throw EDBFException(DataTexts::DbfFieldNotFound.arg(Name));
}
