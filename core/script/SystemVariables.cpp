/*
 * Works out the values of the built-in variables from the script's file name, the mockup flag and
 * the request that started the run. A look-up compares the name with the known ones regardless of
 * case and returns at the first match. Request variables go through a pair of field names, one per
 * protocol version, and then through a conversion that keeps the JSON kind where it can. The lists
 * at the end name what a script can read and what it can write.
 */
#include "core/script/SystemVariables.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/json/JsonWriter.h"
#include "core/support/CaseBlind.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

namespace {

// A request field under the name of the request's protocol version.
struct FieldNames
{
    // Read for every version other than 2; nullptr when the older protocol has no such field.
    const char *version1;
    const char *version2; // nullptr: the newer protocol has no such field
};

bool is(QStringView name, const char *known)
{
    return CaseBlind::Same(name, QLatin1StringView(known));
}

// The script file's folder with its trailing delimiter; "" without a file.
// A stored Windows name reads as the path the file is opened by.
QString folderOf(const QString &fileName)
{
    const QString path = StoredPath(fileName);
    // "/srv/a/job.x" gives "/srv/a/". Without a slash the index is -1, so zero characters are
    // taken and the result is empty.
    return path.left(path.lastIndexOf(u'/') + 1);
}

// Gives nullptr without a request and when the protocol version in use has no name for the field;
// the callers treat that as a missing field.
const JsonValue *field(const SystemVariableSource &source, const FieldNames &names)
{
    if (!source.Request)
        return nullptr;
    const char *name = source.ApiVer == 2 ? names.version2 : names.version1;
    return name ? source.Request->find(QString::fromLatin1(name)) : nullptr;
}

// A field's value: strings as text, numbers and Booleans of their own kind,
// nested objects and arrays as their JSON text; a missing field is empty.
Variant fieldValue(const JsonValue *value)
{
    // A missing field and a JSON null stay distinct: the first is an empty text, the second a Null
    // value.
    if (!value)
        return QString();
    switch (value->kind()) {
    case JsonValue::Kind::Null:
        return Variant::null();
    case JsonValue::Kind::Boolean:
        return value->toBool();
    case JsonValue::Kind::Integer:
        return value->toInteger();
    case JsonValue::Kind::Float:
        return value->toDouble();
    case JsonValue::Kind::String:
        return value->toString();
    default:
        return JsonWriter::write(*value);
    }
}

// The text form used for comparing flags: a Boolean true and the string "true" both give "true",
// so the sender may use either.
QString fieldText(const JsonValue *value)
{
    if (!value)
        return QString();
    if (value->kind() == JsonValue::Kind::Boolean)
        return value->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value->isString())
        return value->toString();
    return JsonWriter::write(*value);
}

Variant updateFlag(const SystemVariableSource &source)
{
    // Without a request the flag is the number 0, not an empty value.
    if (!source.Request)
        return 0;
    // Version 2 marks an update by the text "update" in its type field, the older protocol by a
    // true flag. Each branch fills only the name its version reads. Unlike variable names, these
    // values are compared with regard to case.
    const bool update = source.ApiVer == 2
                            ? fieldText(field(source, {nullptr, "type"})) == u"update"
                            : fieldText(field(source, {"Save_UpdateRow", nullptr})) == u"true";
    return update ? 1 : 0;
}

} // namespace

bool SystemVariables::IsSystemPrefix(QStringView prefix)
{
    return is(prefix, "System") || is(prefix, "Script") || is(prefix, "Request");
}

// The name alone selects the value; the prefix is used only in the error text. Callers that care
// about the prefix check it first with IsSystemPrefix. A new variable needs a branch here and an
// entry in ScriptVariables.
Variant SystemVariables::Value(const SystemVariableSource &source, const QString &prefix,
                               const QString &name)
{
    if (is(name, "Folder"))
        return folderOf(source.FileName);
    if (is(name, "Mockup"))
        return source.Mockup;
    if (is(name, "ClientsFolder"))
        return ProductDataPath() + QStringLiteral("Clients/");
    if (is(name, "Null"))
        return Variant::null();
    if (is(name, "Empty"))
        return QString();
    if (is(name, "Now"))
        return Variant::fromDateTime(DateTimeCodec::now());
    // The whole request written out again as JSON text; empty when the run has none.
    if (is(name, "Json"))
        return source.Request ? JsonWriter::write(*source.Request) : QString();
    if (is(name, "AppId"))
        return fieldValue(field(source, {"appid", "appid"}));
    if (is(name, "Headers"))
        return source.Headers;
    if (is(name, "Type"))
        return fieldValue(field(source, {"Type", "cmd"}));
    if (is(name, "SearchPhrase"))
        return fieldValue(field(source, {"Search_Phrase", "search1"}));
    if (is(name, "SearchColumn"))
        return fieldValue(field(source, {"Search_ColumnID", "columnId"}));
    if (is(name, "SearchScript"))
        return fieldValue(field(source, {"Search_ScriptString", "script"}));
    // Version 2 has no field for this, so the value is an empty text there.
    if (is(name, "UpdateKey"))
        return fieldValue(field(source, {"Save_update_Row_string", nullptr}));
    if (is(name, "Update"))
        return updateFlag(source);
    // Reached for any name not matched above, so an unknown variable raises rather than reading as
    // empty.
    throw Exception(CoreTexts::CannotFindVariable.arg(prefix, name));
}

QStringList SystemVariables::ScriptVariables()
{
    return {QStringLiteral("System.ClientsFolder"), QStringLiteral("System.Null"),
            QStringLiteral("System.Empty"),         QStringLiteral("System.Now"),
            QStringLiteral("Script.Folder"),        QStringLiteral("Script.Mockup"),
            QStringLiteral("Request.Json"),         QStringLiteral("Request.AppId"),
            QStringLiteral("Request.Headers"),      QStringLiteral("Request.Type"),
            QStringLiteral("Request.SearchPhrase"), QStringLiteral("Request.SearchColumn"),
            QStringLiteral("Request.SearchScript"), QStringLiteral("Request.Update"),
            QStringLiteral("Request.UpdateKey")};
}

// Script.Mockup can be read as well, while Response.NewId has no branch in Value and raises when
// looked up there.
QStringList SystemVariables::WriteVariables()
{
    return {QStringLiteral("Script.Mockup"), QStringLiteral("Response.NewId")};
}
