/*
 * Gives a text table column its effective width, its dataset field type and a name to display.
 * Size() raises the stored width to what MinimumWidth asks for the type, and Assign copies that
 * raised width.
 */
#include "platform/data/TTxtField.h"

quint16 TTxtField::MinimumWidth(TTxtDataType DataType)
{
    switch (DataType) {
    case tdtInteger: return 10;
    case tdtFloat: return 15;
    case tdtDate: return 10;
    case tdtBool: return 2;
    case tdtTime: return 8;
    case tdtCurrency: return 15;
    case tdtDateTime: return 20;
    case tdtString:
    case tdtWideString: return 0;
    }
    return 0;
}

quint16 TTxtField::Size() const
{
    // An integer field stored with size 4 answers 10, while one stored with 12 keeps 12.
    return qMax(m_size, MinimumWidth(m_dataType));
}

QString TTxtField::DisplayName() const
{
    return m_fieldName.isEmpty() ? QStringLiteral("TTxtField") : m_fieldName;
}

TFieldType TTxtField::FieldType() const
{
    switch (m_dataType) {
    case tdtString: return ftString;
    case tdtInteger: return ftInteger;
    case tdtFloat: return ftFloat;
    case tdtDate: return ftDate;
    case tdtBool: return ftBoolean;
    case tdtTime: return ftTime;
    case tdtCurrency: return ftCurrency;
    case tdtDateTime: return ftDateTime;
    case tdtWideString: return ftWideString;
    }
    return ftUnknown;
}

void TTxtField::Assign(const TTxtField &Source)
{
    m_fieldName = Source.m_fieldName;
    m_dataType = Source.m_dataType;
    // The raised width becomes the stored one here, and the offset is left as it was.
    m_size = Source.Size();
}
