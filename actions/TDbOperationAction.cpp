/*
 * Gives the table-changing actions their shared steps: expand the table name, get its cached
 * probe, insist on a server connection and open the rows that match key lines. Run-time work goes
 * through TableProbeCache, which is cleared for the script when a run is prepared. The designer's
 * checks and column listing open a table probe of their own instead, so they do not depend on what
 * a run has cached.
 */
#include "actions/TDbOperationAction.h"

#include "actions/DbActionRules.h"
#include "actions/TableProbe.h"
#include "actions/TableProbeCache.h"
#include "connections/TConnectionUni.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"

void TDbOperationAction::PrepareForRun()
{
    TDbAction::PrepareForRun();
    if (TJuxtornScript *project = GetProject())
        TableProbeCache::ForgetScript(project);
}

void TDbOperationAction::Validate()
{
    TDbAction::Validate();
    if (TableName.isEmpty())
        Errors.append(ActionTexts::DefineTableName);
}

QString TDbOperationAction::ExpandedTableName() const
{
    return GetProject()->GetVarText(TableName, nfaException);
}

std::shared_ptr<const TableProbe> TDbOperationAction::Probe(TConnection *connection) const
{
    return TableProbeCache::Probe(connection, ExpandedTableName());
}

TConnectionUni *TDbOperationAction::ServerConnection(TConnection *connection) const
{
    // The cast gives null for any other kind of connection, and the message then names the
    // database as the script writes it.
    auto *server = qobject_cast<TConnectionUni *>(connection);
    if (!server)
        throw Exception(ActionTexts::RowsNeedServerKind.arg(Database));
    return server;
}

TDataSet *TDbOperationAction::OpenSelection(TConnection *connection, const TableProbe &probe,
                                            const QStringList &keyFields)
{
    TPrettyParams params = BuildParams(GetProject(), keyFields);
    QStringList conditions;
    for (int i = 0; i < params.size(); ++i) {
        // The column is looked up by the name from the line, so this must come before the name is
        // overwritten. The statement then carries the probe's form of the column.
        const int column = probe.ColumnIndex(probe.CheckedColumn(params[i].ParamName));
        // Numbered names stay valid and distinct whatever the columns are called: keys on "Order
        // ID" and "City" become :k1 and :k2, and a column named twice gets two parameters.
        params[i].ParamName = QStringLiteral("k%1").arg(i + 1);
        conditions.append(probe.SqlColumn(column) + QStringLiteral(" = :") + params[i].ParamName);
    }
    QString sql = QStringLiteral("SELECT * FROM ") + probe.SqlName;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
    // Held by a smart pointer until Open has succeeded, so a failing query frees the dataset;
    // release then passes it to the caller.
    std::unique_ptr<TDataSet> selection(connection->OpenQuery(nullptr, sql, params, false));
    selection->Open();
    return selection.release();
}

void TDbOperationAction::CheckTableColumns(TCheckErrorsObject *errObj, const QList<QStringList> &lists)
{
    TConnection *connection = OpenCheckConnection(errObj);
    std::unique_ptr<TDataSet> probe;
    try {
        GetProject()->ValidateVarText(TableName);
        probe.reset(OpenTableProbe(connection, DatabaseTableName(connection, ExpandedTableName())));
    } catch (const Exception &error) {
        errObj->AddError(this, error.message());
        // Without the table there are no columns to compare, so this one error ends the check.
        return;
    }
    for (const QStringList &lines : lists) {
        for (const NameValueLine &line : ValueLines(lines)) {
            if (!probe->FindField(line.Name)) {
                errObj->AddError(this, ActionTexts::CannotFindField + line.Name);
                // The value template of an unknown column is not checked; one error per line is
                // enough.
                continue;
            }
            // Caught line by line, so one bad template does not hide the errors of the lines after
            // it.
            try {
                GetProject()->ValidateVarText(line.Value);
            } catch (const Exception &error) {
                errObj->AddError(this, error.message());
            }
        }
    }
}

void TDbOperationAction::AddColumnVariables(QStringList &sl)
{
    if (Database.isEmpty())
        return;
    TConnection *connection = OpenConnection();
    const QString table = DatabaseTableName(connection, ExpandedTableName());
    std::unique_ptr<TDataSet> probe(OpenTableProbe(connection, table));
    for (int i = 0; i < probe->FieldCount(); ++i) {
        // A copy, because remove changes the string in place. A column "Order ID" of an action
        // Insert1 is listed as "Insert1.OrderID".
        QString name = probe->Fields(i)->FieldName();
        sl.append(objectName() + u'.' + name.remove(u' '));
    }
}
