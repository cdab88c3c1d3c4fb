#pragma once

#include "actions/TDbAction.h"

#include <memory>

class TConnectionUni;
class TDataSet;
struct TableProbe;

// The base of the actions that change one table. The table name is a
// template and usually comes from a request: it is looked up among the
// database's tables before any statement is built.
class TDbOperationAction : public TDbAction
{
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)

public:
    using TDbAction::TDbAction;

    QString TableName;

    // A new run starts from fresh table probes of the script's databases.
    void PrepareForRun() override;
    void Validate() override;

protected:
    // TableName expanded; an unknown variable raises.
    QString ExpandedTableName() const;
    // The probe of the expanded table on the connection, once per run.
    std::shared_ptr<const TableProbe> Probe(TConnection *connection) const;
    // The connection as a server kind, which the row statements need.
    TConnectionUni *ServerConnection(TConnection *connection) const;
    // The rows of the table whose columns equal the values of the lines
    // with a value part (every row when there is none): column names
    // checked against the table, values bound as text. Open; owned by the
    // caller.
    TDataSet *OpenSelection(TConnection *connection, const TableProbe &probe, const QStringList &keyFields);

    // The designer's check of the table and of the lines' columns and
    // templates, on the checker's own connection; each list in turn.
    void CheckTableColumns(TCheckErrorsObject *errObj, const QList<QStringList> &lists);
    // The action's name, a point and each column name without blanks, from
    // a probe of the table (designer).
    void AddColumnVariables(QStringList &sl);
};
