/*
 * Walks the lines of the request held by the script and runs the child actions for each, keeping a
 * copy of the current line for value lookups. With version 2 a line is an object whose members are
 * the values, kept in FRec; otherwise its "columns" are kept in FCols. PrepareForRun clears both,
 * SetCurrent fills one and GetValue reads them, under m_mutex because lookups may come from
 * another thread. With no current line, GetValue turns to a sample request in the designer and
 * throws elsewhere.
 */
#include "actions/TRequestLinesAction.h"

#include "core/json/JsonWriter.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"

namespace {

// A JSON value as the action hands it on: a string's content, the text of
// any other value.
QString valueText(const JsonValue &value)
{
    // Writing a string as JSON would add quotes and escapes, so its content is taken directly.
    return value.isString() ? value.toString() : JsonWriter::write(value);
}

const JsonValue &requireObject(const JsonValue &value)
{
    if (!value.isObject())
        throw Exception(CoreTexts::InvalidClassTypecast);
    return value;
}

// The lines of the request: "Rows" (version 2) or "Lines"; none when the
// member is missing or no array.
std::vector<JsonValue> requestLines(const JsonValue &request, int apiVer)
{
    const JsonValue *lines = request.find(apiVer == 2 ? u"Rows" : u"Lines");
    if (!lines || !lines->isArray())
        return {};
    return lines->elements();
}

} // namespace

void TRequestLinesAction::SetCurrent(int apiVer, const JsonValue &line)
{
    // Checked before anything changes: a line that is no object throws and leaves the previous
    // line current.
    const JsonValue &object = requireObject(line);
    QMutexLocker lock(&m_mutex);
    if (apiVer == 2) {
        FRec = object;
        return;
    }
    const JsonValue *columns = object.find(u"columns");
    // A line without "columns" still becomes current. With the empty array GetValue treats a name
    // as unknown instead of reporting that there is no line.
    FCols = columns ? *columns : JsonValue::array();
}

void TRequestLinesAction::PrepareForRun()
{
    TJuxIteratorBase::PrepareForRun();
    QMutexLocker lock(&m_mutex);
    FRec.reset();
    FCols.reset();
}

void TRequestLinesAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const std::optional<JsonValue> &request = project->MobileApp().Request();
    if (!request)
        throw Exception(ActionTexts::NoRequestOnTheProject);
    const int apiVer = project->MobileApp().ApiVer();
    if (apiVer == 2) {
        // A version 2 request is walked only when its "cmd" is the text "Save". Otherwise the
        // action leaves a message and ends normally, without running its children.
        const JsonValue *cmd = request->find(u"cmd");
        if (!cmd || !cmd->isString() || cmd->toString() != QLatin1String("Save")) {
            project->AddMessage(Prefix, this, ActionTexts::RequestLinesNotSave, mtInfo, true, false);
            return;
        }
    }
    // The lines are copied out, so the loop does not depend on the request staying unchanged while
    // the children run.
    const std::vector<JsonValue> lines = requestLines(*request, apiVer);
    // Without children the first line still becomes current, so its values can be read afterwards;
    // the remaining lines are not visited.
    if (ActionsCount() == 0) {
        if (!lines.empty()) {
            SetCurrent(apiVer, lines.front());
            LogExecuted(ActionTexts::NoIterationJustExecute);
        }
        return;
    }
    ClearBreakLoop();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Both flags are tested before each line: a cancel ends the action with EAbort, an exit
        // returns quietly. The last line set stays current.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        SetCurrent(apiVer, lines[i]);
        LogExecuted(ActionTexts::IterationForLine.arg(i + 1));
        if (!ExecuteIteration())
            return;
    }
}

std::optional<QString> TRequestLinesAction::RowValue(const JsonValue &row, const QString &name)
{
    if (const JsonValue *value = row.find(name))
        return valueText(*value);
    return std::nullopt;
}

std::optional<QString> TRequestLinesAction::ColumnValue(const JsonValue &columns, const QString &name)
{
    // The first column with the name wins, and letter case counts. A column with "CDSInternalName"
    // "QTY" and "DataValue" "5" gives "5" for QTY but nothing for qty.
    for (const JsonValue &column : columns.elements()) {
        if (!column.isObject())
            continue;
        const JsonValue *internalName = column.find(u"CDSInternalName");
        if (!internalName || valueText(*internalName) != name)
            continue;
        const JsonValue *value = column.find(u"DataValue");
        // A column without "DataValue" gives the empty text, not nullopt, so the name still counts
        // as found.
        return value ? valueText(*value) : QString();
    }
    return std::nullopt;
}

Variant TRequestLinesAction::GetValue(const QString &s, bool canReturnNull)
{
    TJuxtornScript *project = GetProject();
    std::optional<JsonValue> rec, cols;
    {
        // The copies let the lookup and the base class call run without holding the lock.
        QMutexLocker lock(&m_mutex);
        rec = FRec;
        cols = FCols;
    }
    const int apiVer = project->MobileApp().ApiVer();
    if (apiVer == 2 && rec) {
        if (const std::optional<QString> value = RowValue(*rec, s))
            return Variant(*value);
        // In version 2 an unknown name is an error; in the other shape the base class gets to
        // answer it.
        throw Exception(s + ActionTexts::DoesNotExistInRequest);
    }
    if (apiVer != 2 && cols) {
        if (const std::optional<QString> value = ColumnValue(*cols, s))
            return Variant(*value);
        return TJuxIteratorBase::GetValue(s, canReturnNull);
    }
    if (IsDesignMode() && !project->Running())
        return DesignTimeValue(s, canReturnNull);
    throw Exception(ActionTexts::LineInRequestIsNil.arg(objectName()));
}

// In the designer, outside a run, the values come from the script's sample
// request.
Variant TRequestLinesAction::DesignTimeValue(const QString &s, bool canReturnNull)
{
    TJuxtornScript *project = GetProject();
    project->FreeRequest();
    // Listing the request's fields rebuilds the sample request.
    project->GetRequestFields();
    // Request and version are read after the rebuild, so that both belong to the sample. Only its
    // first line serves for values.
    const std::optional<JsonValue> &request = project->MobileApp().Request();
    const int apiVer = project->MobileApp().ApiVer();
    const std::vector<JsonValue> lines = request ? requestLines(*request, apiVer) : std::vector<JsonValue>{};
    if (apiVer == 2) {
        if (!lines.empty() && lines.front().isObject()) {
            if (const std::optional<QString> value = RowValue(lines.front(), s))
                return Variant(*value);
        }
        throw Exception(s + ActionTexts::DoesNotExistInRequest);
    }
    if (!lines.empty() && lines.front().isObject()) {
        if (const JsonValue *columns = lines.front().find(u"columns")) {
            if (const std::optional<QString> value = ColumnValue(*columns, s))
                return Variant(*value);
        }
    }
    return TJuxIteratorBase::GetValue(s, canReturnNull);
}

void TRequestLinesAction::GetVariables(QStringList &sl)
{
    TJuxIteratorBase::GetVariables(sl);
    // Fields are listed under the action's name: field QTY of an action named Lines becomes
    // "Lines.QTY".
    for (const QString &field : GetProject()->GetRequestFields())
        sl.append(objectName() + u'.' + field);
}
