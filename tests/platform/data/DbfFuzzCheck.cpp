/*
 * Runs the dBASE reader over arbitrary bytes held in memory and tells whether it ended in an
 * accepted way. CheckDbfBytes splits the input into table and memo; ReadEverything reads the
 * structure first, since the memo's version and presence depend on it, then builds fields from the
 * descriptors and decodes the records. The values are dropped, as only the way the run ends
 * counts.
 */
#include "tests/platform/data/DbfFuzzCheck.h"

#include "platform/data/DbfCodePage.h"
#include "platform/data/DbfFieldCodec.h"
#include "platform/data/DbfTableFile.h"
#include "platform/data/DbtMemoFile.h"
#include "platform/data/EDBFException.h"

#include <QBuffer>

namespace {

void ReadEverything(QByteArray Table, QByteArray Memo)
{
    static const DbfCodePage codePage("WINDOWS-1252");
    QBuffer tableDevice(&Table);
    tableDevice.open(QIODevice::ReadOnly);
    DbfTableFile table(&tableDevice, QStringLiteral("fuzz.dbf"));
    table.ReadStructure();
    QBuffer memoDevice(&Memo);
    memoDevice.open(QIODevice::ReadOnly);
    DbtMemoFile memo(&memoDevice, QStringLiteral("fuzz.dbt"),
                     table.Header().Version == TDbfHeader::VersionMemoIII);
    const bool hasMemo = table.Header().HasMemoFile();
    if (hasMemo)
        memo.ReadHeader();
    TDBFFields fields;
    for (const DbfDescriptor &descriptor : table.Descriptors()) {
        TDBFField &field = fields.Add(QString::fromLatin1(descriptor.Name), DbfFieldCodec::DataTypeOf(descriptor),
                                      descriptor.Length, descriptor.Decimals);
        // Size and offset come from the file's descriptor, so damaged values reach the decoding
        // too.
        field.SetSize(descriptor.Length);
        field.SetOffset(quint16(descriptor.Offset));
    }
    // Each record is read with both paddings, spaces and zero bytes.
    for (const DbfFieldCodec::Fillers &fill : {DbfFieldCodec::Fillers{' ', true}, DbfFieldCodec::Fillers{'\0', false}}) {
        for (int i = 0; i < table.RecordCount(); ++i) {
            for (const TDBFField &field : fields) {
                // The offset leaves out the deletion flag, the record's first byte, hence the + 1.
                const char *bytes = table.Record(i) + 1 + field.Offset();
                if (field.DataType() != dtMemo) {
                    DbfFieldCodec::Read(field, DbfFieldCodec::FieldTypeOf(field.DataType()), bytes, codePage, fill);
                    continue;
                }
                const quint32 block = DbfFieldCodec::MemoBlock(bytes, field.Size());
                // Block 0 is the memo file's own header, so a column giving 0 refers to no memo.
                if (hasMemo && block != 0) {
                    const QByteArray text = memo.Read(block);
                    codePage.Decode(text.constData(), text.size());
                }
            }
        }
    }
}

} // namespace

bool CheckDbfBytes(const QByteArray &Input)
{
    // The bytes 0x20 0x01 give 288; uchar keeps bytes from 0x80 up from turning negative. Input
    // under two bytes gives two empty parts, and a length beyond the input leaves the memo part
    // empty, as left() and mid() stop at the end.
    const int tableSize = Input.size() < 2 ? 0 : (uchar(Input[0]) | (uchar(Input[1]) << 8));
    const QByteArray rest = Input.mid(2);
    try {
        ReadEverything(rest.left(tableSize), rest.mid(tableSize));
    } catch (const EDBFException &) {
    } catch (...) {
        return false;
    }
    return true;
}
