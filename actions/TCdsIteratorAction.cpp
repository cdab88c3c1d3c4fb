/*
 * Fetches rows from the cloud database and runs the children on them one at a time. RequestRows
 * reads the whole answer into a list, IterateRows walks it, and RunPassOn stores a copy of the row
 * in m_row before the children start. GetValue reads from that copy, and m_mutex guards it against
 * being replaced during a read.
 */
#include "actions/TCdsIteratorAction.h"

#include "actions/ActionTexts.h"
#include "actions/CdsActionSupport.h"
#include "actions/CdsAnswer.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

Variant TCdsIteratorAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    QMutexLocker lock(&m_mutex);
    if (!m_row)
        throw Exception(ActionTexts::CdsCannotCalculate.arg(objectName(), s));
    if (s == QLatin1String("unique_id"))
        return Variant(m_row->UniqueId());
    const std::optional<QString> value = m_row->Field(s);
    return value ? Variant(*value) : Variant::null();
}

void TCdsIteratorAction::GetVariables(QStringList &sl)
{
    // An action named Rows with the line city offers Rows.city.
    for (const QString &line : std::as_const(Variables))
        sl.append(objectName() + u'.' + line);
}

const NameRules &TCdsIteratorAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules();
    return rules;
}

CdsSettings TCdsIteratorAction::ExpandedSettings() const
{
    return ExpandCdsSettings(GetProject(), Server, DatabaseId, UserName, Password);
}

QList<CdsRow> TCdsIteratorAction::RequestRows(const QString &url) const
{
    TJuxtornScript *project = GetProject();
    const CdsXmlAnswer answer(CdsRequest::Get(url, [project] { return project->Cancel(); }));
    QList<CdsRow> rows;
    for (const XmlNode &element : answer.Elements())
        rows.append(CdsRow(element));
    return rows;
}

void TCdsIteratorAction::IterateRows(const QString &url, const RowFilter &keep)
{
    TJuxtornScript *project = GetProject();
    const QList<CdsRow> rows = RequestRows(url);
    ClearBreakLoop();
    for (const CdsRow &row : rows) {
        // A cancel leaves the action through EAbort, while an exit ends the loop and returns
        // normally.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        // An empty keep means no filter. A rejected row never becomes the current row, so m_row
        // still holds the last kept one.
        if (keep && !keep(row))
            continue;
        if (!RunPassOn(row, ActionTexts::CdsIterationForUniqueId.arg(row.UniqueId())))
            return;
    }
}

bool TCdsIteratorAction::RunPassOn(const CdsRow &row, const QString &message)
{
    {
        // The lock ends with this block because QMutex is not recursive: a child reading a field
        // through GetValue in this thread would otherwise deadlock.
        QMutexLocker lock(&m_mutex);
        m_row = row;
    }
    LogExecuted(message);
    return ExecuteIteration();
}
