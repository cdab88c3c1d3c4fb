/*
 * Each function builds a tree of JSON values and turns it into text in its last step. Both
 * requests start from RequestHead, so the command and the four empty login keys come first, and
 * the keys added afterwards follow in the order of the add calls. Moving an add call therefore
 * changes the request that the called script reads.
 */
#include "actions/CallScriptRequest.h"

#include "core/json/JsonValue.h"
#include "core/json/JsonWriter.h"
#include "core/json/TJSONString2.h"

namespace {

JsonValue RequestHead(const QString &command)
{
    JsonValue request = JsonValue::object();
    request.add(QStringLiteral("cmd"), JsonValue::string(command));
    // The keys are sent even though their values are empty.
    for (const char *key : {"dbname", "user", "pass", "table"})
        request.add(QString::fromLatin1(key), JsonValue::string(QString()));
    return request;
}

} // namespace

QString CallScriptSaveRequest(const QStringList &namesAndValues)
{
    JsonValue row = JsonValue::object();
    for (const QString &line : namesAndValues) {
        // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c". A line
        // without "=" is kept as a name with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        row.add(name, TJSONString2::Value(value));
    }
    JsonValue rows = JsonValue::array();
    rows.append(std::move(row));
    JsonValue request = RequestHead(QStringLiteral("Save"));
    request.add(QStringLiteral("type"), JsonValue::string(QStringLiteral("insert")));
    request.add(QStringLiteral("Rows"), std::move(rows));
    return JsonWriter::write(request);
}

QString CallScriptSearchRequest(const QStringList &resultFields, const QStringList &parameterLines)
{
    JsonValue columns = JsonValue::array();
    for (const QString &field : resultFields) {
        JsonValue column = JsonValue::object();
        column.add(QStringLiteral("FieldName"), JsonValue::string(field));
        columns.append(std::move(column));
    }
    QString script;
    // The last line gets its line end too, so "a=1" and "b=2" become two ended lines; an empty
    // list gives an empty script.
    for (const QString &line : parameterLines)
        script += line + QStringLiteral("\r\n");
    JsonValue request = RequestHead(QStringLiteral("Search"));
    request.add(QStringLiteral("Columns"), std::move(columns));
    request.add(QStringLiteral("script"), TJSONString2::Value(script));
    return JsonWriter::write(request);
}
