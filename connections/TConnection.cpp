/*
 * Supplies what database kinds have in common: many basic operations, such as opening, listing
 * fields and running queries, only raise EAbstractError here, and the SQL builders, filters and
 * lookups are written on top of them. To filter, ApplyFilter wraps the caller's SELECT in an outer
 * one, adds the condition and binds the values; the text and the binding must derive the same
 * parameter names. Table and field names for the program's run are read on first use and then kept
 * in the object.
 */
#include "connections/TConnection.h"

#include "connections/ConnectionFrameFactory.h"
#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/TQueryDataSet.h"

#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Makes a name that can follow a colon in SQL: "Order Date" becomes FltOrder_Date. FilterCondition
// and BindFilterValues both use it, so a change here keeps text and binding in step.
QString FilterParamName(const QString &column)
{
    QString name = QStringLiteral("Flt") + column;
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            c = u'_';
    }
    return name;
}

// Raises for a null pointer as well, since the cast then yields null; callers can use the result
// unchecked.
TQueryDataSet *QueryOf(TDataSet *dataset)
{
    auto *query = qobject_cast<TQueryDataSet *>(dataset);
    if (!query)
        throw EAbstractError();
    return query;
}

} // namespace

TConnection::TConnection(QObject *parent)
    : TCustomConnection(parent)
{
}

TConnection::~TConnection() = default;

// --- operations a kind provides -------------------------------------------

void TConnection::SetValues(IConnectionFrame *)
{
    throw EAbstractError();
}

void TConnection::GetValues(IConnectionFrame *)
{
    throw EAbstractError();
}

void TConnection::Open()
{
    throw EAbstractError();
}

void TConnection::Close()
{
    throw EAbstractError();
}

void TConnection::GetTables(QStringList &, bool)
{
    throw EAbstractError();
}

void TConnection::GetFields(const QString &, QStringList &, bool)
{
    throw EAbstractError();
}

void TConnection::ProcessParameters(const QString &sql, TPrettyParams &ParamList)
{
    // Each distinct name is added once, however often the statement uses it, with Null as its
    // value. Entries already in the list stay.
    for (const QString &name : ParseSqlParameters(sql).UniqueNames())
        ParamList.append(TPrettyParam{name, Variant::null()});
}

void TConnection::GetInfo(QStringList &)
{
    throw EAbstractError();
}

// The condition of the column filters: quoted names, bound values.
QString TConnection::FilterCondition(const TConnectionFilterItems &FilterList) const
{
    QStringList conditions;
    for (const TConnectionFilterItem &item : FilterList) {
        const QString column = SafeIdentifier(SqlDialect(), item.ColumnName);
        const QString param = FilterParamName(item.ColumnName);
        // Equals and Like use one parameter, Between uses two: a column Price gives :FltPriceFrom
        // and :FltPriceTo. BindFilterValues has to add the same endings.
        switch (item.FilterOperation) {
        case TConnectionFilterItem::Equals:
            conditions.append(column + QLatin1String(" = :") + param);
            break;
        case TConnectionFilterItem::Between:
            conditions.append(column + QLatin1String(" BETWEEN :") + param
                              + QLatin1String("From AND :") + param + QLatin1String("To"));
            break;
        case TConnectionFilterItem::Like:
            conditions.append(column + QLatin1String(" LIKE :") + param);
            break;
        // An unknown operation adds no condition, and BindFilterValues skips it too. If nothing is
        // left the result is empty, which tells ApplyFilter to run the statement unwrapped.
        default:
            break;
        }
    }
    return conditions.join(QLatin1String(" AND "));
}

// Text columns compare with the kind's text values; number and date columns
// take the values as they are; like on a column that is no text binds
// nothing.
void TConnection::BindFilterValues(TQueryDataSet *query, const TConnectionFilterItems &FilterList) const
{
    // Passing false leaves out the closing percent sign, which only a Like filter gets.
    auto text = [this](const Variant &value) { return FilterTextValue(value, false); };
    for (const TConnectionFilterItem &item : FilterList) {
        const QString param = FilterParamName(item.ColumnName);
        const auto type = TFieldType(item.DataType);
        const bool isText = IsTextFieldType(type);
        const bool asIs = IsNumberFieldType(type) || IsDateTimeFieldType(type);
        switch (item.FilterOperation) {
        case TConnectionFilterItem::Equals:
            if (isText || asIs)
                query->SetParamValue(param, isText ? text(item.Value) : item.Value);
            break;
        case TConnectionFilterItem::Between:
            if (isText || asIs) {
                query->SetParamValue(param + QLatin1String("From"), isText ? text(item.Value) : item.Value);
                query->SetParamValue(param + QLatin1String("To"),
                                     isText ? text(item.UpperValue) : item.UpperValue);
            }
            break;
        case TConnectionFilterItem::Like:
            if (isText)
                query->SetParamValue(param, FilterTextValue(item.Value, true));
            break;
        default:
            break;
        }
    }
}

// With Like the value becomes a search for a beginning: "Ab*c" turns into "Ab%c%".
Variant TConnection::FilterTextValue(const Variant &Value, bool Like) const
{
    const QString text = ReplaceWildCard(Value.toText());
    return Variant(Like ? text + u'%' : text);
}

void TConnection::ApplyFilter(TDataSet *ADataset, const QString &sql, const TPrettyParams &ParamList,
                              const TConnectionFilterItems &FilterList)
{
    TQueryDataSet *query = QueryOf(ADataset);
    // The query is closed before its SQL and parameters change, and opened again at the end with
    // the new ones.
    query->Close();
    const QString condition = FilterCondition(FilterList);
    if (condition.isEmpty()) {
        query->SetSQL(sql);
    } else {
        query->SetSQL(WrapWithCondition(sql, condition));
        BindFilterValues(query, FilterList);
    }
    // The caller's parameters come after the filter values, so for a name in both the caller's
    // value wins. They can only be set once the SQL is in place, as ApplyParameters asks the query
    // which parameters it has.
    ApplyParameters(query, ParamList);
    query->Open();
}

void TConnection::ApplyParameters(TDataSet *ADataset, const TPrettyParams &ParamList)
{
    // Unlike ApplyFilter, this passes over a dataset of another class in silence.
    auto *query = qobject_cast<TQueryDataSet *>(ADataset);
    if (!query)
        return;
    for (const TPrettyParam &param : ParamList) {
        // Parameters that the statement does not use are skipped, so one list can serve several
        // statements.
        if (query->HasParam(param.ParamName))
            query->SetParamValue(param.ParamName, param.ParamValue);
    }
}

bool TConnection::GetActive() const
{
    throw EAbstractError();
}

IConnectionFrame *TConnection::CreateEditFrame()
{
    IConnectionFrame *frame = ConnectionFrameFactory::create(this);
    // A kind for which the factory has no frame raises here, so the caller gets a frame or an
    // exception, but no null.
    if (!frame)
        throw EAbstractError();
    return frame;
}

TDataSet *TConnection::OpenQuery(QObject *, const QString &, const TPrettyParams &, bool)
{
    throw EAbstractError();
}

int TConnection::ExecuteQuery(const QString &, const TPrettyParams &)
{
    throw EAbstractError();
}

int TConnection::ExecuteQuery(TDataSet *, const TPrettyParams &)
{
    throw EAbstractError();
}

TDataSet *TConnection::OpenTable(QObject *, const QString &, const QString &)
{
    throw EAbstractError();
}

bool TConnection::SupportsSQL() const
{
    throw EAbstractError();
}

bool TConnection::SupportsTable() const
{
    throw EAbstractError();
}

bool TConnection::SupportsFilter() const
{
    throw EAbstractError();
}

bool TConnection::SupportsTransaction() const
{
    throw EAbstractError();
}

Variant TConnection::Find(const QString &sql, const QString &KeyField, const QString &ResultField,
                          const TPrettyParams &ParamList)
{
    // The key field's name doubles as the parameter name, unchanged, so ParamList must hold the
    // wanted value under that name: for ID the condition compares the column with :ID.
    const QString condition = SafeIdentifier(SqlDialect(), KeyField) + QLatin1String(" = :")
                              + KeyField;
    // The dataset has no parent and belongs to this function; it is deleted on every way out, also
    // when opening it or finding the field raises.
    std::unique_ptr<TDataSet> dataset(
        OpenQuery(nullptr, WrapWithCondition(sql, condition), ParamList, true));
    dataset->Open();
    // Null means that no row matched, but also that the field of the row found is Null; the caller
    // cannot tell these apart. Of several rows the first one counts.
    if (dataset->IsEmpty())
        return Variant::null();
    return dataset->FieldByName(ResultField)->Value();
}

TImportResult TConnection::Import(TDataSet *, const QString &, const QString &, const QString &,
                                  const QString &)
{
    // Raises an ordinary exception with a readable text instead of EAbstractError: import is an
    // optional ability.
    throw Exception(ConnectionTexts::ImportingNotSupported);
}

// Gives one column line for CREATE TABLE, with type names as SQL Server knows them: a string field
// Name of size 50 yields "Name VARCHAR(50),". The closing comma is part of the result and
// GetCreateTableFromDataset relies on it.
QString TConnection::FieldSQLType(const TFieldDef &Field) const
{
    QString type;
    switch (Field.DataType) {
    case ftString:
    case ftFixedChar:
        type = QStringLiteral("VARCHAR(%1)").arg(Field.Size);
        break;
    case ftWideString:
    case ftFixedWideChar:
        type = QStringLiteral("NVARCHAR(%1)").arg(Field.Size);
        break;
    case ftSmallint:
    case ftWord:
        type = QStringLiteral("SMALLINT");
        break;
    case ftInteger:
        type = QStringLiteral("INT");
        break;
    case ftLargeint:
        type = QStringLiteral("INTEGER");
        break;
    case ftAutoInc:
        type = QStringLiteral("INTEGER IDENTITY");
        break;
    case ftBoolean:
        type = QStringLiteral("BIT");
        break;
    case ftFloat:
        type = QStringLiteral("FLOAT");
        break;
    case ftCurrency:
        type = QStringLiteral("MONEY");
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        type = QStringLiteral("DATETIME");
        break;
    case ftBlob:
        type = QStringLiteral("BINARY");
        break;
    case ftMemo:
    case ftFmtMemo:
        type = QStringLiteral("TEXT");
        break;
    case ftWideMemo:
        type = QStringLiteral("NTEXT");
        break;
    case ftGuid:
        type = QStringLiteral("UNIQUEIDENTIFIER");
        break;
    // A type without a match does not raise; the word stands in the text where the type belongs.
    default:
        type = QStringLiteral("UNKNOWN");
        break;
    }
    return Field.Name + u' ' + type + u',';
}

QString TConnection::GetCreateTableFromDataset(const QString &TableName, TDataSet *FTblSrc)
{
    QString sql = QStringLiteral("CREATE TABLE ") + TableName + QStringLiteral(" (");
    for (const TFieldDef &field : FTblSrc->FieldDefs())
        sql += crlf + FieldSQLType(field);
    // Removes the comma after the last column, so FieldSQLType must go on ending its result with
    // exactly one.
    sql.chop(1);
    return sql + u')';
}

// No driver's errors are known at this level, so every exception counts as unknown.
TPrettyDbException TConnection::TranslateException(const std::exception &)
{
    return pexUnknown;
}

// --- SQL text builders ------------------------------------------------------

QString TConnection::GetTableNameForSql(const QString &TableName)
{
    const QString begin = QuoteBegin();
    const QString end = QuoteEnd();
    // A name already in quotes is left alone, so quoting twice does no harm. With [ and ] as
    // quotes, Orders becomes [Orders], while [dbo].[Orders] passes unchanged because only its two
    // ends are looked at.
    if (!begin.isEmpty() && TableName.startsWith(begin) && TableName.endsWith(end))
        return TableName;
    return begin + TableName + end;
}

QString TConnection::SelectFieldList(const QString &TableName)
{
    QStringList fields;
    try {
        GetFields(TableName, fields, true);
    } catch (const std::exception &) {
        // When the columns cannot be read, the statement is still built, with a star in place of
        // the list.
        return QStringLiteral("*");
    }
    return fields.join(QLatin1String(", "));
}

// The number passed as second argument has no effect here. The field list is read only on request,
// as it needs a call to GetFields.
QString TConnection::GetSelectSQL(const QString &TableName, int, bool WithFields)
{
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ")
           + GetTableNameForSql(TableName);
}

// The name goes in as given, without quotes, unlike in GetSelectSQL; the caller has to pass it in
// the form the database accepts.
QString TConnection::GetSelectAllSQL(const QString &TableName)
{
    return QStringLiteral("SELECT * FROM ") + TableName;
}

QString TConnection::GetDropSQL(const QString &TableName)
{
    return QStringLiteral("DROP TABLE ") + GetTableNameForSql(TableName);
}

// The text is a pattern to be completed: the word "conditions" stands where the real condition
// goes. GetUpdateSQL ends the same way.
QString TConnection::GetDeleteSQL(const QString &TableName)
{
    return QStringLiteral("DELETE FROM ") + GetTableNameForSql(TableName) + crlf
           + QStringLiteral("WHERE conditions");
}

QString TConnection::GetUpdateSQL(const QString &TableName)
{
    QStringList columns;
    GetFields(TableName, columns, false);
    QStringList assignments;
    // Each column gets a parameter of its own name, so A and B give "A=:A" and "B=:B" on separate
    // lines. An exception from GetFields reaches the caller; there is no star to fall back on as
    // in SelectFieldList.
    for (const QString &column : columns)
        assignments.append(column + QStringLiteral("=:") + column);
    return QStringLiteral("UPDATE ") + GetTableNameForSql(TableName) + crlf + QStringLiteral("SET ")
           + assignments.join(u',' + crlf) + crlf + QStringLiteral("WHERE conditions");
}

QString TConnection::GetInsertSQL(const QString &TableName)
{
    QStringList columns;
    GetFields(TableName, columns, false);
    // Built from the same list as the columns, so each parameter stands at the place of its
    // column.
    QStringList params;
    for (const QString &column : columns)
        params.append(u':' + column);
    return QStringLiteral("INSERT INTO ") + GetTableNameForSql(TableName) + u'(' + crlf
           + columns.join(u',' + crlf) + crlf + u')' + crlf + QStringLiteral("VALUES (") + crlf
           + params.join(u',' + crlf) + crlf + u')';
}

QString TConnection::GetWhereSQL(const QString &TableName, const TPrettyParams &ParamList)
{
    QString sql = QStringLiteral("SELECT * FROM ") + GetTableNameForSql(TableName);
    // Without parameters the statement has no WHERE part and selects the whole table.
    if (ParamList.isEmpty())
        return sql;
    QStringList conditions;
    // Parameter names are taken as column names, quoted on the left and plain after the colon:
    // with [ and ] as quotes, ID gives "[ID] = :ID".
    for (const TPrettyParam &param : ParamList)
        conditions.append(QuoteBegin() + param.ParamName + QuoteEnd() + QStringLiteral(" = :")
                          + param.ParamName);
    return sql + crlf + QStringLiteral("WHERE ") + conditions.join(QLatin1String(" AND "));
}

QString TConnection::GetCreateTable(const QString &)
{
    // An empty text stands for "no statement available", in contrast to the operations that raise.
    return QString();
}

QString TConnection::GetParameters()
{
    throw EAbstractError();
}

QString TConnection::ConnectionName() const
{
    throw EAbstractError();
}

// --- fixed behaviour --------------------------------------------------------

void TConnection::CheckSelect(const QString &sql) const
{
    if (!ValidateSelect)
        return;
    // Skips spaces, tabs, line breaks and other control characters, which all have codes up to 32.
    qsizetype start = 0;
    while (start < sql.size() && sql[start].unicode() <= 32)
        ++start;
    // Six characters are enough because all three words are six letters long; "  delete from t"
    // yields "delete" and is refused. Only the start of the text is looked at, and a shorter or
    // empty text passes.
    const QString head = sql.mid(start, 6);
    for (const char *word : {"DELETE", "UPDATE", "INSERT"}) {
        if (head.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            throw Exception(ConnectionTexts::OnlySelect);
    }
}

const QStringList &TConnection::RuntimeTables()
{
    // The pointer doubles as the sign that the names were read, so a database without tables is
    // not asked again.
    if (!m_runtimeTables) {
        QStringList names;
        GetTables(names, true);
        auto tables = std::make_unique<std::vector<RuntimeTable>>();
        for (const QString &name : names)
            tables->push_back(RuntimeTable{name, nullptr});
        // The members are set only after GetTables succeeded; if it raises, nothing is kept and
        // the next call tries again.
        m_runtimeTableNames = names;
        m_runtimeTables = std::move(tables);
    }
    return m_runtimeTableNames;
}

const QStringList *TConnection::RuntimeFields(const QString &TableName)
{
    // Called for its effect: it makes sure that m_runtimeTables is set before the loop reads it.
    RuntimeTables();
    for (RuntimeTable &table : *m_runtimeTables) {
        if (table.name.compare(TableName, Qt::CaseInsensitive) != 0)
            continue;
        // Fields are read table by table, when first asked for, and stored only once GetFields has
        // succeeded. The returned pointer still belongs to the connection; null means that no
        // table has this name, compared without regard to case.
        if (!table.fields) {
            auto fields = std::make_unique<QStringList>();
            GetFields(TableName, *fields, false);
            table.fields = std::move(fields);
        }
        return table.fields.get();
    }
    return nullptr;
}

TDataSet *TConnection::OpenSimpleQuery(const QString &sql)
{
    // Opens the connection when needed and leaves it open, as the returned dataset goes on using
    // it.
    if (!GetActive())
        Open();
    // Held here until it is open, so a failing Open does not leak it. After release() the caller
    // owns it and must delete it, since no parent was given.
    std::unique_ptr<TDataSet> dataset(OpenQuery(nullptr, sql, {}, false));
    dataset->Open();
    return dataset.release();
}

QString TConnection::BuildSQLFromFilter(const TConnectionFilterItems &FilterList)
{
    QStringList conditions;
    for (const TConnectionFilterItem &item : FilterList) {
        // Names go in as they are, neither quoted nor changed, unlike in FilterCondition. The
        // parameter names therefore agree with FilterParamName only for columns made of letters,
        // digits and underscores.
        const QString &c = item.ColumnName;
        switch (item.FilterOperation) {
        case TConnectionFilterItem::Equals:
            conditions.append(c + QStringLiteral(" = :Flt") + c);
            break;
        case TConnectionFilterItem::Between:
            conditions.append(c + QStringLiteral(" BETWEEN :Flt") + c + QStringLiteral("From AND :Flt")
                              + c + QStringLiteral("To"));
            break;
        case TConnectionFilterItem::Like:
            conditions.append(c + QStringLiteral(" LIKE :Flt") + c);
            break;
        default:
            break;
        }
    }
    return conditions.join(QLatin1String(" AND "));
}

QString TConnection::ReplaceWildCard(const QString &s)
{
    // QString::replace changes the string it is called on, hence the copy of the constant
    // argument.
    QString result = s;
    return result.replace(u'*', u'%');
}

QString TConnection::WrapWithCondition(const QString &sql, const QString &condition)
{
    // A semicolon inside the parentheses would be a syntax error, so all closing ones go, also
    // with blanks between them: "SELECT * FROM t; ;" becomes "SELECT * FROM t". The subquery gets
    // an alias because several databases demand one.
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner = inner.chopped(1).trimmed();
    // The line break ends a trailing "--" comment before the parenthesis.
    return QStringLiteral("SELECT * FROM (") + inner + crlf + QStringLiteral(") brimvale_filtered WHERE (")
           + condition + u')';
}

QString TConnection::PasswordInfoLine(const QString &Password)
{
    // The mask is the same for every password, so the line shows that one is set but not its
    // length; without a password nothing follows the colon.
    return QStringLiteral("Password: ") + (Password.isEmpty() ? QString() : ConnectionTexts::PasswordMask);
}

void TConnection::CheckSameClass(const TConnection *Source) const
{
    // Compares the meta objects themselves, so the classes must be exactly the same: a derived
    // class is refused too. A null source also raises and appears as "nil" in the message.
    if (!Source || Source->metaObject() != metaObject()) {
        const QString from = Source ? QString::fromLatin1(Source->metaObject()->className())
                                    : QStringLiteral("nil");
        throw Exception(ConnectionTexts::CannotAssign.arg(
            from, QString::fromLatin1(metaObject()->className())));
    }
}
