#pragma once

#include "core/values/Variant.h"
#include "platform/data/TDBFField.h"
#include "platform/data/TFieldType.h"

#include <QByteArray>

class DbfCodePage;
struct DbfDescriptor;

// The text forms of a dBASE table's column values: numbers with "." and no
// exponent whatever the regional settings, dates as "yyyymmdd", times and
// date-times as digits, logicals as one letter, text in the table's code
// page (wide text as UTF-16LE units).
namespace DbfFieldCodec {

// How a table fills what a value leaves free.
struct Fillers
{
    char String = ' '; // ' ' in the normal mode, 0 in the extended one
    static constexpr char Number = ' ';
    // Whether trailing blank pairs of wide text (U+2020) are padding.
    bool BlankPaddedWideText = true;
};

// The value of a column whose bytes start at Bytes (Field.Size() bytes);
// Null when the column holds no value or one that does not read.
Variant Read(const TDBFField &Field, TFieldType Type, const char *Bytes, const DbfCodePage &CodePage,
             const Fillers &Fill);

// Writes Value into the column at Bytes: the column is filled first, Null
// leaves it so. Raises EDBFException for a number wider than its column
// and for a character the code page cannot hold, naming the column.
void Write(const TDBFField &Field, TFieldType Type, const Variant &Value, char *Bytes,
           const DbfCodePage &CodePage, const Fillers &Fill);

// Text in the code page; raises EDBFException naming the column and the
// first character the code page cannot hold.
QByteArray EncodeText(const TDBFField &Field, QStringView Text, const DbfCodePage &CodePage);

// The filler of a column of that type.
char FillerOf(TFieldType Type, const Fillers &Fill);

// The column type a descriptor gives; raises EDBFException
// "DelphiFieldType: Unsuported data type <letter>" for an unknown letter.
TDBFDataType DataTypeOf(const DbfDescriptor &Descriptor);

// The dataset field type of a column.
TFieldType FieldTypeOf(TDBFDataType Type);

// The memo's first block as the column holds it ("%.10d"); 0 for none or a
// column that does not read as a number.
quint32 MemoBlock(const char *Bytes, int Size);
void WriteMemoBlock(quint32 Block, char *Bytes, int Size);

} // namespace DbfFieldCodec
