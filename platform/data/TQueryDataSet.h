#pragma once

#include "platform/data/SqlParameters.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TqzDBFilter.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

class SqlDatabaseHandle;

// A dataset over one SQL statement on a Qt SQL connection. The statement's
// ":name" parameters always travel as bound values. Cached (the default) it
// reads every row at open and moves freely; unidirectional it fetches row by
// row and moves only forward. Its rows are read-only: changes go through
// statements.
class TQueryDataSet : public TDataSet
{
    Q_OBJECT

public:
    explicit TQueryDataSet(const SqlDatabaseHandle *Database, QObject *parent = nullptr);
    ~TQueryDataSet() override;

    const QString &SQL() const { return m_sql; }
    // Closes the dataset; the parameters become those of the new text, with
    // the values of same-named ones kept.
    void SetSQL(const QString &SQL);

    bool UniDirectional() const { return m_uniDirectional; }
    void SetUniDirectional(bool value);

    // Parameter names in first occurrence, compared without regard to case.
    const QStringList &ParamNames() const { return m_paramNames; }
    bool HasParam(const QString &Name) const;
    // Null (the value of a parameter never set) binds SQL NULL.
    void SetParamValue(const QString &Name, const Variant &Value);
    void ClearParam(const QString &Name) { SetParamValue(Name, Variant::null()); }
    Variant ParamValue(const QString &Name) const;

    // Runs a statement that returns no rows; answers the rows affected.
    int ExecSQL();

    bool IsUniDirectional() const override { return m_uniDirectional; }
    bool CanModify() const override { return false; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalGetRecord(int Index) override;
    Variant InternalGetFieldValue(int Field) const override;
    int InternalRecordCount() const override;
    // The record filter language on the rows read, compiled against the
    // fields of the open result.
    bool FilterRecord() override;
    void FilterChanged() override { m_filterCompiled = false; }
    // Fills FieldDefs() with the columns of the result just run, as the
    // driver reports them; kinds that know their columns better override it.
    virtual void DescribeColumns(const QSqlQuery &Query);
    // A value of result column Column as the dataset holds it.
    virtual Variant ColumnValue(int Column, const QVariant &Value) const;

private:
    // Runs the statement: m_query is then its result, until ReleaseQuery.
    void Run();
    void ReleaseQuery();
    // Appends the current result row's values to cells.
    void ReadRow(QList<Variant> &cells) const;

    const SqlDatabaseHandle *m_database;
    QString m_sql;
    ParsedSql m_parsed;
    QStringList m_paramNames;
    QHash<QString, Variant> m_params; // by case-folded name
    bool m_uniDirectional = false;

    // The statement being read (while a unidirectional dataset is open):
    // m_ownQuery, or a statement kept prepared with the connection.
    QSqlQuery *m_query = nullptr;
    std::optional<QSqlQuery> m_ownQuery;
    int m_fetched = -1;               // index of the row in m_row
    QList<Variant> m_row;
    QList<Variant> m_cells;           // cached reading: every row's values, row after row
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_current = -1;
    TqzDBFilter m_dbFilter{this};
    bool m_filterCompiled = false;
};
