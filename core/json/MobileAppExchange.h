#pragma once

#include "core/json/JsonValue.h"
#include "core/json/TResponseRec.h"

#include <QStringList>

#include <optional>

// The values of the design-time sample request a script keeps for trying it
// in the designer; Fields are "name=value" lines.
struct DesignTimeRequestValues
{
    QString RequestType;
    QString DatabaseId;
    QString SearchPhrase;
    QString SearchColumn;
    QString SearchScript;
    QStringList Fields;
};

// The request a mobile app sent to a script and the reply the script builds:
// rows of named values, a new-row id, or a whole custom document. Version 2
// of the protocol carries "Rows" of plain objects with one "DataTypes"
// record; any other version "Lines" of "columns" records.
class MobileAppExchange
{
public:
    MobileAppExchange();

    const std::optional<JsonValue> &Request() const { return m_request; }
    int ApiVer() const { return m_apiVer; }
    const JsonValue &Response() const { return m_response; }
    bool CustomResponse() const { return m_customResponse; }
    QString NewId;
    QString Headers;

    // Takes the request text of a protocol version. A text that does not
    // parse leaves no request; a JSON value that is not an object raises
    // "Invalid class typecast" and changes nothing else; otherwise the reply
    // starts afresh.
    void SetRequest(const QString &s, int ver);
    // The same for a request already parsed, so that a server that read
    // the body to dispatch it does not parse it again.
    void SetRequest(JsonValue request, int ver);
    void FreeRequest();
    // The raw header lines, each with its first ": " made "=", joined by ";".
    void SetHeaders(const QStringList &rawHeaderLines);

    void ResetResponse();
    void ClearResponseLines();
    void AddResponseLine(const QString &rowId, const TResponseRecs &values);
    // Replaces the reply by a JSON object text sent unchanged; a text that is
    // no JSON object raises and leaves the reply as it was.
    void SetCustomResponse(const QString &s);
    // Appends a pair to the reply (the caller's "error" and the like).
    void AddToResponse(const QString &name, JsonValue value);
    // Adds "newid" when a new-row id was set.
    void PrepareResponse();
    // The reply as the app receives it.
    QString ResponseText() const;

    // Builds the request from the sample values when none is set.
    void LoadDesignTimeRequest(const DesignTimeRequestValues &sample);
    // The request's field names, after building the sample request when none
    // is set.
    QStringList GetRequestFields(const DesignTimeRequestValues &sample);

    // The type word of a value in "DataTypes".
    static QString DataTypeOf(const Variant &value);

private:
    JsonValue &rows();
    QString rowIdText(const QString &rowId);
    QString publicNameOf(const QString &fieldName) const;
    void addVersion2Line(const QString &rowId, const TResponseRecs &values);
    void addVersion1Line(const QString &rowId, const TResponseRecs &values);

    std::optional<JsonValue> m_request;
    int m_apiVer = 1;
    JsonValue m_response;
    bool m_customResponse = false;
};
