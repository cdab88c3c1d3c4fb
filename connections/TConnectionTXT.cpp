/*
 * Presents a folder of text files as a database that can be queried with SQL. Open gives each
 * defined table a dataset on its file, copies fields and rows into a local engine, and then starts
 * a TxtTableSync that carries later changes back. Queries run against the engine's copy, and the
 * ExecuteQuery methods pass through Executed, which applies the changes to the files. OpenTable
 * bypasses the engine and works on a file directly. Close ends the sync first, then the engine,
 * then the datasets.
 */
#include "connections/TConnectionTXT.h"

#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "connections/IConnectionFrame.h"
#include "connections/ITxtTablesFrame.h"
#include "connections/TConnectionDBF.h"
#include "connections/TxtTableSync.h"
#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlQuery.h"

TConnectionTXT::TConnectionTXT(QObject *parent)
    : TConnection(parent)
    , m_tables(new TTxtTables(this))
{
}

TConnectionTXT::~TConnectionTXT()
{
    try {
        Close();
    } catch (const Exception &) {
        // A failed save cannot be reported from here.
    }
}

QString TConnectionTXT::ConnectionName() const
{
    return ConnectionTexts::TxtKindName;
}

QString TConnectionTXT::Folder() const
{
    return WithTrailingPathDelimiter(StoredPath(ModifyConnectionString(m_database)));
}

void TConnectionTXT::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionTXT *>(Source);
    // Assigning a connection to itself ends here, before Close, so it stays open.
    if (source == this)
        return;
    // Closing comes before the table definitions are replaced, because Close walks m_tables to
    // reach the datasets that are open.
    Close();
    m_database = source->m_database;
    m_tables->Assign(*source->m_tables);
}

namespace {

ITxtTablesFrame *TxtFrame(IConnectionFrame *Frame)
{
    // The frame must also implement ITxtTablesFrame. The cast gives null for a frame that does
    // not, and for a null frame, and both raise EAbstractError.
    auto *frame = dynamic_cast<ITxtTablesFrame *>(Frame);
    if (!frame)
        throw EAbstractError();
    return frame;
}

} // namespace

void TConnectionTXT::SetValues(IConnectionFrame *Frame)
{
    // Goes through Assign, so accepting the frame's values also closes this connection.
    Assign(TxtFrame(Frame)->EditedConnection());
}

void TConnectionTXT::GetValues(IConnectionFrame *Frame)
{
    ITxtTablesFrame *frame = TxtFrame(Frame);
    frame->EditedConnection()->Assign(this);
    // Assign copies only the folder and the tables, so the handler is handed over separately. The
    // frame is told of the change last, when its connection is complete.
    frame->EditedConnection()->OnModifyString = OnModifyString;
    frame->ConnectionChanged();
}

void TConnectionTXT::Open()
{
    if (GetActive())
        return;
    const QString folder = StoredPath(ModifyConnectionString(m_database));
    if (!DirExists(folder))
        throw Exception(ConnectionTexts::TxtFolderMissing.arg(folder));
    // From here on a failure has something to undo: Close shuts the engine and the datasets opened
    // so far, and the error goes on to the caller.
    m_engine.Open();
    try {
        OpenTables();
    } catch (...) {
        Close();
        throw;
    }
}

void TConnectionTXT::OpenTables()
{
    for (int i = 0; i < m_tables->count(); ++i) {
        TTxtTable *table = m_tables->GetItem(i);
        // Close leaves the dataset with its table, so a second Open uses it again and builds one
        // only where there is none.
        if (!table->Table()) {
            // OpenTable returns a TqzTxtDataset, which makes the cast valid. No QObject owner is
            // given, since the table takes ownership through SetTable; until then the pointers
            // free the dataset if a step throws.
            std::unique_ptr<TDataSet> made(OpenTable(nullptr, table->TableName(), QString()));
            std::unique_ptr<TqzTxtDataset> dataset(static_cast<TqzTxtDataset *>(made.release()));
            dataset->SetOptions(dataset->Options() | tfoSaveTableAfterPost);
            dataset->setObjectName(QStringLiteral("Dataset") + Name + QString::number(i));
            table->SetTable(std::move(dataset));
        }
        TqzTxtDataset *dataset = table->Table();
        dataset->Open();
        dataset->First();
        // The engine table takes its columns from the file's dataset and must exist before rows
        // are added. The second First puts the dataset back on its first row after the copy.
        m_engine.CreateTable(table->TableName(), dataset->FieldDefs());
        m_engine.AppendDataSet(table->TableName(), *dataset);
        dataset->First();
    }
    // Rows are recorded from here on: filling the tables is no change.
    m_sync = std::make_unique<TxtTableSync>(m_engine);
    for (int i = 0; i < m_tables->count(); ++i)
        m_sync->AddTable(m_tables->GetItem(i)->TableName(), m_tables->GetItem(i)->Table());
}

void TConnectionTXT::Close()
{
    // The sync was built on the engine and was given the datasets, so it goes before either is
    // closed.
    m_sync.reset();
    m_engine.Close();
    for (int i = 0; i < m_tables->count(); ++i) {
        // Null for a table that no Open has reached yet.
        if (TqzTxtDataset *dataset = m_tables->GetItem(i)->Table())
            dataset->Close();
    }
}

void TConnectionTXT::GetTables(QStringList &sl, bool)
{
    for (int i = 0; i < m_tables->count(); ++i)
        sl.append(m_tables->GetItem(i)->TableName());
}

void TConnectionTXT::GetFields(const QString &TableName, QStringList &sl, bool)
{
    // Comes from the table definitions, so neither an open connection nor the file is needed.
    for (const TTxtField &field : *m_tables->TableByName(TableName)->Fields())
        sl.append(field.FieldName());
}

void TConnectionTXT::GetInfo(QStringList &sl)
{
    sl.append(ConnectionTexts::TxtDatabaseInfo + ModifyConnectionString(m_database));
}

TDataSet *TConnectionTXT::OpenQuery(QObject *AOwner, const QString &sql,
                                    const TPrettyParams &ParamList, bool)
{
    CheckSelect(sql);
    // Held by the smart pointer so that an error while applying parameters frees the query;
    // release then hands it to the caller.
    std::unique_ptr<LocalSqlQuery> query(m_engine.NewQuery(sql, AOwner));
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

// Writes what the statement changed to the files.
int TConnectionTXT::Executed(int Rows)
{
    // There is no sync while the connection is closed, and the row count is then just returned.
    if (m_sync)
        m_sync->Apply(Rows);
    return Rows;
}

int TConnectionTXT::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    LocalSqlQuery query(&m_engine.Handle());
    query.SetSQL(sql);
    ApplyParameters(&query, ParamList);
    int rows = 0;
    // Both outcomes pass through Executed: success with the real count, failure with 0 before the
    // same exception goes on.
    try {
        rows = query.ExecSQL();
    } catch (...) {
        Executed(0); // rows a failed statement changed before it was undone
        throw;
    }
    return Executed(rows);
}

int TConnectionTXT::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    // The cast gives null for a null pointer as well as for a dataset of another kind, so both end
    // in the NotAQuery error.
    auto *query = qobject_cast<TQueryDataSet *>(q);
    if (!query)
        throw Exception(ConnectionTexts::NotAQuery);
    ApplyParameters(query, ParamList);
    int rows = 0;
    try {
        rows = query->ExecSQL();
    } catch (...) {
        Executed(0);
        throw;
    }
    return Executed(rows);
}

TDataSet *TConnectionTXT::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    // Copies the format settings of the definition into a new dataset, which is returned unopened.
    // Changing the dataset afterwards leaves the definition alone.
    const TTxtTable *table = m_tables->TableByName(TableName);
    auto dataset = std::make_unique<TqzTxtDataset>(AOwner);
    dataset->SetAutoSave(true);
    dataset->SetFileName(WithTrailingPathDelimiter(ModifyConnectionString(m_database))
                         + table->FileName);
    dataset->SetTxtFields(*table->Fields());
    dataset->SetFileType(table->FileType);
    dataset->SetDelimiter(table->Delimiter);
    dataset->SetCsvFormat(table->CsvFormat);
    // TrimStrings is kept apart from Options in the definition and is merged in only for the
    // dataset.
    dataset->SetOptions(table->TrimStrings ? table->Options | tfoTrimStrFields : table->Options);
    dataset->SetThousandSeparator(table->ThousandSeparator);
    dataset->SetDecimalSeparator(table->DecimalSeparator);
    dataset->SetFloatFormat(table->FloatFormat);
    dataset->SetDateFormat(table->DateFormat);
    dataset->SetEmptyDate(table->EmptyDate);
    dataset->SetTimeFormat(table->TimeFormat);
    dataset->SetEmptyTime(table->EmptyTime);
    dataset->SetBoolTrue(table->BoolTrue);
    dataset->SetBoolFalse(table->BoolFalse);
    dataset->SetFilter(Filter);
    // An empty filter text switches filtering off, which is what OpenTables relies on to copy all
    // rows.
    dataset->SetFiltered(!Filter.isEmpty());
    return dataset.release();
}

QString TConnectionTXT::GetSelectSQL(const QString &TableName, int, bool)
{
    // The row limit and the field list choice are ignored: "Orders" gives "SELECT * FROM [Orders]"
    // for any Top.
    return QStringLiteral("SELECT * FROM [") + TableName + u']';
}
