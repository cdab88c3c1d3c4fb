/*
 * Turns a workbook or Access file into engine tables, picking the reader by file extension.
 * Workbook sheets are converted one at a time, and each table is created before its rows are
 * streamed in; Access files go to LoadMdbTables. Tables loaded before an error are not removed
 * here.
 */
#include "connections/FileTables.h"

#include "connections/ConnectionTexts.h"
#include "connections/MdbFileTables.h"
#include "connections/WorksheetTable.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/spreadsheet/SpreadsheetReader.h"

#include <QFileInfo>

namespace {

void LoadSheets(LocalSqlEngine &engine, const QString &file)
{
    for (const Worksheet &sheet : ReadWorkbook(file)) {
        const WorksheetTable table = WorksheetTable::FromSheet(sheet);
        engine.CreateTable(table.TableName, table.FieldDefs);
        int next = 0;
        // The callback hands over one row per call: with 3 rows it answers true three times, then
        // false once next is 3.
        engine.AppendRows(table.TableName, [&](QList<Variant> &row) {
            if (next >= table.Rows.size())
                return false;
            row = table.Rows.at(next++);
            return true;
        });
    }
}

} // namespace

void LoadFileTables(LocalSqlEngine &Engine, const QString &FileName, const QString &Shown)
{
    const QString extension = QFileInfo(FileName).suffix().toLower();
    if (extension == u"xls" || extension == u"xlsx")
        LoadSheets(Engine, FileName);
    else if (extension == u"mdb")
        LoadMdbTables(Engine, FileName);
    else
        throw Exception(ConnectionTexts::MdbXlsUnknownFile.arg(Shown));
}
