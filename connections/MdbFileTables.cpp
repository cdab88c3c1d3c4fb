/*
 * Reads the user tables of an Access file through mdbtools and copies them into the engine.
 * OpenMdbFile opens the file and loads its catalog; LoadTable then binds a text buffer to each
 * column, creates the engine table and fetches row by row. Each fetch refills the same buffers,
 * and ColumnValue turns them into typed values. The date and boolean formats set on opening are
 * the ones ColumnValue parses, so they must change together.
 */
#include "connections/MdbFileTables.h"

#include "connections/ConnectionTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/LocalSqlEngine.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QList>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace {

// Lets unique_ptr close the file on every way out, including an exception while a table loads.
struct MdbFileCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
using MdbFilePtr = std::unique_ptr<MdbHandle, MdbFileCloser>;

struct TableDefFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefFreer>;

// The bound buffers of one table's columns.
struct BoundColumn
{
    MdbColumn *Column = nullptr;
    TFieldType Type = ftUnknown;
    std::vector<char> Buffer;
    int Length = 0;
};

MdbFilePtr OpenMdbFile(const QString &FileName)
{
    // Tested first so that a missing file gets its own message instead of the one for an
    // unreadable file.
    if (!QFileInfo(FileName).isFile())
        throw Exception(ConnectionTexts::MdbFileMissing.arg(FileName));
    MdbFilePtr mdb(mdb_open(QFile::encodeName(FileName).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw Exception(ConnectionTexts::MdbFileUnreadable.arg(FileName));
    // Has to agree with the pattern "yyyy-MM-dd HH:mm:ss" in ColumnValue; a date that does not
    // parse becomes null there.
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    // Makes booleans arrive as numbers, which is why ColumnValue compares with "0".
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw Exception(ConnectionTexts::MdbFileUnreadable.arg(FileName));
    return mdb;
}

Variant ColumnValue(MdbHandle *mdb, BoundColumn &bound)
{
    // No text means null, except for a boolean, which goes on and reads as false.
    if (bound.Length <= 0 && bound.Type != ftBoolean)
        return Variant::null();
    const QByteArray text(bound.Buffer.data(), qMax(0, bound.Length));
    switch (bound.Type) {
    case ftBoolean:
        // "1" gives true; "0" and an empty text give false.
        return Variant(text.trimmed() != "0" && !text.trimmed().isEmpty());
    case ftSmallint:
    case ftInteger:
        return Variant(text.trimmed().toLongLong());
    case ftFloat:
    case ftCurrency:
        return Variant(text.trimmed().toDouble());
    case ftDateTime: {
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(text.trimmed()),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return when.isValid() ? Variant::fromDateTime(DateTimeCodec::fromQDateTime(when)) : Variant::null();
    }
    case ftBlob: {
        size_t size = 0;
        // The content comes from a read of its own, not from the bound buffer. The library
        // allocates the result with GLib, hence g_free.
        void *data = mdb_ole_read_full(mdb, bound.Column, &size);
        const QByteArray bytes(static_cast<const char *>(data), qsizetype(size));
        g_free(data);
        // Latin-1 maps each byte to the character with the same code, so byte 0xFF becomes U+00FF
        // and no byte is lost, as could happen with UTF-8.
        return Variant(QString::fromLatin1(bytes));
    }
    default:
        return Variant(QString::fromUtf8(text));
    }
}

void LoadTable(LocalSqlEngine &engine, MdbHandle *mdb, MdbCatalogEntry *entry)
{
    TableDef table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        throw Exception(ConnectionTexts::MdbFileUnreadable.arg(QString::fromUtf8(entry->object_name)));
    TFieldDefs defs;
    // Sized in full before binding: the library keeps the addresses of each Buffer and Length, and
    // a vector that grew later would move them.
    std::vector<BoundColumn> columns(table->num_cols);
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        BoundColumn &bound = columns[i];
        bound.Column = column;
        bound.Type = JetFieldType(column->col_type);
        // bind_size is the room the library may fill for one value; the extra byte stays zero.
        bound.Buffer.assign(mdb->bind_size + 1, '\0');
        // Only text columns pass on a size; the others get 0.
        defs.Add(QString::fromUtf8(column->name), bound.Type,
                 bound.Type == ftWideString ? column->col_size : 0);
        // The library numbers bound columns from 1, while the loop counts from 0.
        mdb_bind_column(table.get(), int(i) + 1, bound.Buffer.data(), &bound.Length);
    }
    const QString name = QString::fromUtf8(table->name);
    // Created before any row is read, so a table without rows still exists in the engine.
    engine.CreateTable(name, defs);
    mdb_rewind_table(table.get());
    engine.AppendRows(name, [&](QList<Variant> &row) {
        if (!mdb_fetch_row(table.get()))
            return false;
        // Values are appended in the order the definitions were added, which ties each value to
        // its column.
        row.clear();
        for (BoundColumn &bound : columns)
            row.append(ColumnValue(mdb, bound));
        return true;
    });
}

} // namespace

// Sets both the engine column's type and the way ColumnValue parses its text. A type returned here
// without a case there is read as UTF-8 text, which suits the two wide text types; unknown column
// types take that path too.
TFieldType JetFieldType(int JetColumnType)
{
    switch (JetColumnType) {
    case MDB_BOOL:
        return ftBoolean;
    case MDB_BYTE:
    case MDB_INT:
        return ftSmallint;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return ftInteger;
    case MDB_MONEY:
        return ftCurrency;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return ftFloat;
    case MDB_DATETIME:
        return ftDateTime;
    case MDB_TEXT:
    case MDB_REPID:
        return ftWideString;
    case MDB_MEMO:
        return ftWideMemo;
    case MDB_OLE:
    case MDB_BINARY:
        return ftBlob;
    default:
        return ftWideString;
    }
}

void LoadMdbTables(LocalSqlEngine &Engine, const QString &FileName)
{
    MdbFilePtr mdb = OpenMdbFile(FileName);
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        // The catalog can also hold system tables, which the second test leaves out.
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            LoadTable(Engine, mdb.get(), entry);
    }
}
