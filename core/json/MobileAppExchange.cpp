/*
 * Keeps one app request and builds the reply to it as a JsonValue tree. Setting a request stores
 * the protocol version and starts an empty reply; lines and extra pairs are then added,
 * PrepareResponse adds the new-row id, and ResponseText writes the tree out. The version decides
 * the layout of the reply, of the sample request and of the field lookup, so it must be set before
 * lines are added. Version 1 lines also read the stored request, to translate field names into
 * public ones.
 */
#include "core/json/MobileAppExchange.h"

#include "core/json/JsonParseError.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/json/TJSONString2.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {

// The reply and the sample request share these names, and rows() finds the reply's array by them.
const QString RowsName = QStringLiteral("Rows");
const QString LinesName = QStringLiteral("Lines");

JsonValue text(const QString &value)
{
    return TJSONString2::Value(value);
}

// One version 1 column, used for reply lines and for the sample request alike. The four members
// are written even when their text is empty.
JsonValue columnRecord(const QString &internalName, const QString &publicName,
                       const QString &cdsName, const QString &value)
{
    JsonValue record = JsonValue::object();
    record.add(QStringLiteral("DbInternalName"), text(internalName));
    record.add(QStringLiteral("DbPublicName"), text(publicName));
    record.add(QStringLiteral("CDSInternalName"), text(cdsName));
    record.add(QStringLiteral("DataValue"), text(value));
    return record;
}

// A "name=value" line of the sample request's fields.
std::pair<QString, QString> splitField(const QString &line)
{
    // Splits at the first "=", so "a=b=c" gives "a" and "b=c". A line without "=" is a name with
    // an empty value.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {line, QString()};
    return {line.left(equals), line.mid(equals + 1)};
}

} // namespace

MobileAppExchange::MobileAppExchange()
{
    // m_response starts as a null value; this makes it an object with an empty "Lines" array,
    // since the version is 1 until a request sets it.
    ResetResponse();
}

void MobileAppExchange::SetRequest(const QString &s, int ver)
{
    // The version is stored before parsing because ResetResponse in the catch branch chooses the
    // array's name by it. A text that fails to parse thus still gets an empty reply in the layout
    // of its own version.
    m_apiVer = ver;
    m_request.reset();
    JsonValue parsed;
    try {
        parsed = JsonReader::parse(s);
    } catch (const JsonParseError &) {
        ResetResponse();
        return;
    }
    SetRequest(std::move(parsed), ver);
}

void MobileAppExchange::SetRequest(JsonValue request, int ver)
{
    m_apiVer = ver;
    m_request.reset();
    if (!request.isObject())
        throw Exception(CoreTexts::InvalidClassTypecast);
    m_request = std::move(request);
    // Starting afresh comes last, after the type check, so a value that is refused does not wipe
    // the reply.
    ResetResponse();
}

void MobileAppExchange::FreeRequest()
{
    m_request.reset();
}

void MobileAppExchange::SetHeaders(const QStringList &rawHeaderLines)
{
    QStringList pairs;
    // The lines are taken by value because they are edited here. A line without ": " is passed on
    // as it is.
    for (QString line : rawHeaderLines) {
        const qsizetype separator = line.indexOf(QStringLiteral(": "));
        if (separator >= 0)
            line.replace(separator, 2, u'=');
        pairs.append(line);
    }
    Headers = pairs.join(u';');
}

void MobileAppExchange::ResetResponse()
{
    m_customResponse = false;
    // A new object also drops "DataTypes" and any added pairs, so the next version 2 line
    // describes its columns again.
    m_response = JsonValue::object();
    m_response.add(m_apiVer == 2 ? RowsName : LinesName, JsonValue::array());
}

JsonValue &MobileAppExchange::rows()
{
    // A custom reply may lack this array or hold another kind of value under its name. set then
    // puts an empty array in place, and find must run again because the earlier result is null or
    // points to the replaced value. The returned reference points into m_response, so do not keep
    // it across a call that adds members to the reply.
    const QString name = m_apiVer == 2 ? RowsName : LinesName;
    JsonValue *found = m_response.find(name);
    if (!found || !found->isArray()) {
        m_response.set(name, JsonValue::array());
        found = m_response.find(name);
    }
    return *found;
}

void MobileAppExchange::AddToResponse(const QString &name, JsonValue value)
{
    m_response.add(name, std::move(value));
}

void MobileAppExchange::ClearResponseLines()
{
    // Only the rows go; "DataTypes" and the other members of the reply stay.
    rows().elements().clear();
}

QString MobileAppExchange::rowIdText(const QString &rowId)
{
    bool isInteger = false;
    const qlonglong id = rowId.toLongLong(&isInteger);
    // An id that is a whole number is written in its plain form, so "007" becomes "7". Anything
    // else, the empty text included, is replaced by the row's position counted from 1: with two
    // rows present the next gets "3".
    if (!rowId.isEmpty() && isInteger)
        return QString::number(id);
    return QString::number(rows().elements().size() + 1);
}

QString MobileAppExchange::DataTypeOf(const Variant &value)
{
    using Type = Variant::Type;
    switch (value.type()) {
    case Type::Int8:
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
    case Type::UInt8:
    case Type::UInt16:
    case Type::UInt32:
        return QStringLiteral("INTEGER");
    case Type::Single:
    case Type::Double:
    case Type::Currency:
        return QStringLiteral("REAL");
    // Whatever is not listed above counts as text.
    default:
        return QStringLiteral("TEXT");
    }
}

void MobileAppExchange::AddResponseLine(const QString &rowId, const TResponseRecs &values)
{
    if (m_apiVer == 2)
        addVersion2Line(rowId, values);
    else
        addVersion1Line(rowId, values);
}

void MobileAppExchange::addVersion2Line(const QString &rowId, const TResponseRecs &values)
{
    // The first line alone fixes the column types. If a column holds an integer there, it stays
    // INTEGER even when a later line brings a fraction.
    if (!m_response.find(u"DataTypes")) {
        JsonValue types = JsonValue::object();
        for (const TResponseRec &column : values)
            types.add(column.FieldName, text(DataTypeOf(column.Value)));
        m_response.add(QStringLiteral("DataTypes"), std::move(types));
    }
    JsonValue row = JsonValue::object();
    // The id must be worked out before the row is appended, because rowIdText counts the rows
    // already there and adds one.
    row.add(QStringLiteral("id"), text(rowIdText(rowId)));
    for (const TResponseRec &column : values)
        row.add(column.FieldName, text(column.Value.toText()));
    rows().append(std::move(row));
}

QString MobileAppExchange::publicNameOf(const QString &fieldName) const
{
    // Looks the field up in the columns of the request's first line. Each step that finds no
    // usable data falls back to the field name itself, so a reply can be built without a request.
    if (!m_request)
        return fieldName;
    const JsonValue *lines = m_request->find(u"Lines");
    if (!lines || !lines->isArray() || lines->elements().empty())
        return fieldName;
    const JsonValue *columns = lines->elements().front().find(u"columns");
    if (!columns || !columns->isArray())
        return fieldName;
    for (const JsonValue &column : columns->elements()) {
        const JsonValue *cdsName = column.find(u"CDSInternalName");
        const JsonValue *publicName = column.find(u"DbPublicName");
        // The comparison respects letter case, and the first matching column that has a public
        // name wins.
        if (cdsName && cdsName->isString() && cdsName->toString() == fieldName && publicName)
            return publicName->toString();
    }
    return fieldName;
}

void MobileAppExchange::addVersion1Line(const QString &rowId, const TResponseRecs &values)
{
    // The first column carries the row id under fixed names; the fields follow in the order given.
    JsonValue columns = JsonValue::array();
    columns.append(columnRecord(QStringLiteral("Unique_Id"), QStringLiteral("Rownumber"),
                                QStringLiteral("ItemNom"), rowIdText(rowId)));
    for (const TResponseRec &column : values) {
        columns.append(columnRecord(QString(), publicNameOf(column.FieldName), column.FieldName,
                                    column.Value.toText()));
    }
    JsonValue line = JsonValue::object();
    line.add(QStringLiteral("columns"), std::move(columns));
    rows().append(std::move(line));
}

void MobileAppExchange::SetCustomResponse(const QString &s)
{
    // Parsing goes into a local value, and m_response is replaced after both checks have passed.
    // This is what keeps the old reply when an exception is thrown.
    JsonValue parsed;
    try {
        parsed = JsonReader::parse(s);
    } catch (const JsonParseError &) {
        throw Exception(CoreTexts::CannotParseJson);
    }
    if (!parsed.isObject())
        throw Exception(CoreTexts::InvalidClassTypecast);
    m_response = std::move(parsed);
    m_customResponse = true;
}

void MobileAppExchange::PrepareResponse()
{
    // add does not look for an existing name, so a second call on the same reply would append a
    // second "newid". Call it once, after the reply's content is complete: SetCustomResponse or
    // ResetResponse afterwards would discard the id.
    if (!NewId.isEmpty())
        m_response.add(QStringLiteral("newid"), text(NewId));
}

QString MobileAppExchange::ResponseText() const
{
    return JsonWriter::write(m_response);
}

void MobileAppExchange::LoadDesignTimeRequest(const DesignTimeRequestValues &sample)
{
    // A request already present wins over the sample, including a sample loaded earlier; call
    // FreeRequest first to load changed values.
    if (m_request)
        return;
    JsonValue request = JsonValue::object();
    if (m_apiVer == 2) {
        request.add(QStringLiteral("cmd"), text(sample.RequestType));
        request.add(QStringLiteral("table"), text(sample.DatabaseId));
        request.add(QStringLiteral("search1"), text(sample.SearchPhrase));
        request.add(QStringLiteral("columnId"), text(sample.SearchColumn));
        request.add(QStringLiteral("script"), text(sample.SearchScript));
        request.add(QStringLiteral("type"), text(QStringLiteral("insert")));
        JsonValue columns = JsonValue::array();
        JsonValue row = JsonValue::object();
        row.add(QStringLiteral("id"), text(QStringLiteral("a")));
        // One pass fills both lists: "qty=5" adds {"FieldName":"qty"} to the columns and "qty":"5"
        // to the single row.
        for (const QString &line : sample.Fields) {
            const auto [name, value] = splitField(line);
            JsonValue column = JsonValue::object();
            column.add(QStringLiteral("FieldName"), text(name));
            columns.append(std::move(column));
            row.add(name, text(value));
        }
        JsonValue rowList = JsonValue::array();
        rowList.append(std::move(row));
        request.add(QStringLiteral("Columns"), std::move(columns));
        request.add(RowsName, std::move(rowList));
    } else {
        request.add(QStringLiteral("Type"), text(sample.RequestType));
        request.add(QStringLiteral("CDS_database_id"), text(sample.DatabaseId));
        request.add(QStringLiteral("Search_Phrase"), text(sample.SearchPhrase));
        request.add(QStringLiteral("Search_ColumnID"), text(sample.SearchColumn));
        request.add(QStringLiteral("Search_ScriptString"), text(sample.SearchScript));
        request.add(QStringLiteral("Save_UpdateRow"), JsonValue::boolean(false));
        request.add(QStringLiteral("Save_update_Row_string"), text(QString()));
        JsonValue columns = JsonValue::array();
        for (const QString &line : sample.Fields) {
            const auto [name, value] = splitField(line);
            // The name serves as both public and CDS name, so publicNameOf gives a sample field
            // back under its own name.
            columns.append(columnRecord(QString(), name, name, value));
        }
        JsonValue first = JsonValue::object();
        first.add(QStringLiteral("columns"), std::move(columns));
        JsonValue lines = JsonValue::array();
        lines.append(std::move(first));
        request.add(LinesName, std::move(lines));
    }
    m_request = std::move(request);
}

QStringList MobileAppExchange::GetRequestFields(const DesignTimeRequestValues &sample)
{
    // After this call m_request holds a value, which the dereferences below rely on.
    LoadDesignTimeRequest(sample);
    QStringList names;
    // A missing list or one that is no array adds nothing, and records without the wanted member
    // are skipped.
    const auto addNames = [&names](const JsonValue *list, QStringView member) {
        if (!list || !list->isArray())
            return;
        for (const JsonValue &record : list->elements()) {
            if (const JsonValue *name = record.find(member))
                names.append(name->toString());
        }
    };
    if (m_apiVer == 2) {
        addNames(m_request->find(u"Columns"), u"FieldName");
    } else if (const JsonValue *lines = m_request->find(u"Lines");
               lines && lines->isArray() && !lines->elements().empty()) {
        // Version 1 repeats its columns in each line, so the first line is enough to learn the
        // names.
        addNames(lines->elements().front().find(u"columns"), u"CDSInternalName");
    }
    return names;
}
