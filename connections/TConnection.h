#pragma once

#include "connections/ImportDataset.h"
#include "connections/TConnectionFilterItem.h"
#include "connections/TPrettyParam.h"
#include "core/script/TCustomConnection.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/TFieldDefs.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IConnectionFrame;
class TDataSet;
class TQueryDataSet;

// The base of every connection kind: open and close, table and column
// lists, queries with named parameters, table datasets with record filters,
// transactions, SQL text builders, capability answers, settings frame and
// kind name. A kind overrides what it provides; the rest raises the
// abstract-call error (EAbstractError), so callers ask the Supports...
// answers first. The class name and published properties of a kind are
// part of the script format.
//
// A connection is used by one thread at a time, and opened, used and closed
// on that thread. Datasets it returns belong to the owner passed in or to
// the caller, and are freed before the connection.
class TConnection : public TCustomConnection
{
    Q_OBJECT
    Q_PROPERTY(bool Coded READ Coded WRITE SetCoded)
    Q_PROPERTY(QStringList SQL READ SQL WRITE SetSQL STORED false)

public:
    using ImportRecordErrorEvent = std::function<void(const QString &error)>;

    explicit TConnection(QObject *parent = nullptr);
    ~TConnection() override;

    // The name the owner gives the connection.
    QString Name;
    // The owner; not owned.
    QObject *Owner = nullptr;
    // Enables CheckSelect.
    bool ValidateSelect = true;
    // Told of each row that failed during Import.
    ImportRecordErrorEvent OnImportRecordError;
    // Read by the settings frames of kinds with a password.
    bool AlwaysSavePassword = false;
    bool HideWindowsAuthentication = false;

    bool Coded() const { return m_coded; }
    void SetCoded(bool value) { m_coded = value; }
    const QStringList &SQL() const { return m_sql; }
    void SetSQL(const QStringList &value) { m_sql = value; }

    bool Active() const { return GetActive(); }
    bool Connected() const override { return GetActive(); }

    // --- the operations a kind overrides -------------------------------
    virtual void SetValues(IConnectionFrame *Frame);
    virtual void GetValues(IConnectionFrame *Frame);
    void Open() override;
    void Close() override;
    virtual void GetTables(QStringList &sl, bool withQuote);
    virtual void GetFields(const QString &TableName, QStringList &sl, bool withQuote);
    // Appends one parameter without value per name the statement uses, in
    // order, each name once.
    virtual void ProcessParameters(const QString &sql, TPrettyParams &ParamList);
    // Appends "label: value" lines; a password shows as a mask, never itself.
    virtual void GetInfo(QStringList &sl);
    virtual void StartTransaction() {}
    virtual void Commit() {}
    virtual void Rollback() {}
    // Reopens a query dataset of this kind on sql with the column filters
    // added: the statement is wrapped, never searched or spliced, and every
    // value is bound.
    virtual void ApplyFilter(TDataSet *ADataset, const QString &sql, const TPrettyParams &ParamList,
                             const TConnectionFilterItems &FilterList);
    // Sets each parameter of a query dataset that the list names (Null
    // clears it); other items are ignored.
    virtual void ApplyParameters(TDataSet *ADataset, const TPrettyParams &ParamList);
    virtual bool GetActive() const;
    // A new settings frame bound to this connection, owned by the caller.
    virtual IConnectionFrame *CreateEditFrame();
    // A prepared, not yet opened query dataset (CheckSelect first).
    virtual TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                                bool UniDirectional);
    virtual int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList);
    virtual int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList);
    virtual TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter);
    virtual bool SupportsSQL() const;
    virtual bool SupportsTable() const;
    virtual bool SupportsFilter() const;
    virtual bool SupportsTransaction() const;
    virtual bool SupportsGetStruct() const { return false; }
    virtual bool InTransaction() const { return false; }
    // ResultField of the first row of sql narrowed to KeyField = :KeyField
    // (the list supplies the value); Null when there is none.
    virtual Variant Find(const QString &sql, const QString &KeyField, const QString &ResultField,
                         const TPrettyParams &ParamList);
    virtual TImportResult Import(TDataSet *SourceDataset, const QString &TableName,
                                 const QString &Fields, const QString &KeyFields,
                                 const QString &Mode);
    virtual QString GetCreateTableFromDataset(const QString &TableName, TDataSet *FTblSrc);
    virtual TPrettyDbException TranslateException(const std::exception &E);
    virtual bool ReadOnly() const { return false; }
    virtual QString GetSelectSQL(const QString &TableName, int Top, bool WithFields);
    virtual QString GetDropSQL(const QString &TableName);
    virtual QString GetDeleteSQL(const QString &TableName);
    virtual QString GetUpdateSQL(const QString &TableName);
    virtual QString GetInsertSQL(const QString &TableName);
    virtual QString GetWhereSQL(const QString &TableName, const TPrettyParams &ParamList);
    virtual QString GetSelectAllSQL(const QString &TableName);
    virtual QString GetCreateTable(const QString &TableName);
    virtual QString GetParameters();
    virtual QString GetTableNameForSql(const QString &TableName);
    virtual QString QuoteBegin() const { return QString(); }
    virtual QString QuoteEnd() const { return QString(); }
    virtual QString ConnectionName() const;
    virtual bool ThreadReady() const { return true; }

    // --- fixed behaviour -----------------------------------------------
    // Raises "Only SELECT can be used in OpenQuery" for a statement that
    // begins with DELETE, UPDATE or INSERT, when ValidateSelect is set.
    void CheckSelect(const QString &sql) const;
    // Table names, read once and kept for the connection's life.
    const QStringList &RuntimeTables();
    // Column names of a listed table (without quotes), read once and kept;
    // nullptr for a table RuntimeTables does not list.
    const QStringList *RuntimeFields(const QString &TableName);
    // Opens the connection when needed and answers the opened query.
    TDataSet *OpenSimpleQuery(const QString &sql);
    static QString BuildSQLFromFilter(const TConnectionFilterItems &FilterList);
    static QString ReplaceWildCard(const QString &s);
    // A text setting as it is used: through OnModifyString.
    QString ModifyConnectionString(const QString &value) const { return ModifiedString(value); }
    // Quoted column names joined by ", ", or "*" when they cannot be read.
    QString SelectFieldList(const QString &TableName);

    // The statement with a condition added around it, for filters and
    // lookups: SELECT * FROM (sql) alias WHERE (condition).
    static QString WrapWithCondition(const QString &sql, const QString &condition);

protected:
    // The column definition of one dataset column for
    // GetCreateTableFromDataset: name, type text and ",".
    virtual QString FieldSQLType(const TFieldDef &Field) const;
    // The dialect of the SQL the kind speaks, for the identifiers that the
    // connection itself writes into statements (filters, lookups, import).
    virtual TSqlDialect SqlDialect() const { return sdStandard; }
    QString FilterCondition(const TConnectionFilterItems &FilterList) const;
    void BindFilterValues(TQueryDataSet *query, const TConnectionFilterItems &FilterList) const;
    // The value bound for a text column of a filter: "*" read as the
    // wildcard, and "%" appended for a like item.
    virtual Variant FilterTextValue(const Variant &Value, bool Like) const;
    // "Password: " followed by a mask when a password is set.
    static QString PasswordInfoLine(const QString &Password);
    // Raises "Cannot assign a X to a Y." unless Source is a connection of
    // this very class (what a kind's Assign accepts).
    void CheckSameClass(const TConnection *Source) const;

private:
    struct RuntimeTable
    {
        QString name;
        std::unique_ptr<QStringList> fields;
    };

    bool m_coded = false;
    QStringList m_sql;
    std::unique_ptr<std::vector<RuntimeTable>> m_runtimeTables;
    QStringList m_runtimeTableNames;
};
