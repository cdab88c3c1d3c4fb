#pragma once

#include "platform/net/HttpClient.h"
#include "tests/support/HttpTestPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <utility>

// The canned answers of the HTTP test peer and the requests it noted.
namespace CannedPeerCalls {

// One request the peer noted.
struct Noted
{
    QString method;
    QString target;
    QList<std::pair<QString, QString>> headers;
    QByteArray body;

    QString Header(const QString &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return QStringLiteral("<none>");
    }
};

// Keeps body as the answer to the peer's "/canned" + path (which may hold a
// query); with when, only for requests whose body holds that text; sent
// with that Content-Type when one is given; for every method unless one is
// named. False when the peer refused.
inline bool Keep(const HttpTestPeer &peer, const QString &path, const QByteArray &body, int status = 200,
                 const QString &when = QString(), const QString &contentType = QString(),
                 const QString &method = QString())
{
    QString query = QStringLiteral("/canned/answer?path=") + QString::fromLatin1(QUrl::toPercentEncoding(path))
                    + QStringLiteral("&status=") + QString::number(status);
    if (!when.isEmpty())
        query += QStringLiteral("&when=") + QString::fromLatin1(QUrl::toPercentEncoding(when));
    if (!contentType.isEmpty())
        query += QStringLiteral("&type=") + QString::fromLatin1(QUrl::toPercentEncoding(contentType));
    if (!method.isEmpty())
        query += QStringLiteral("&method=") + QString::fromLatin1(QUrl::toPercentEncoding(method));
    HttpRequest request;
    request.Method = "POST";
    request.Url = peer.Url(query);
    request.Body = body;
    // An HTTPS peer's certificate comes from the test authority.
    request.CaFile = HttpTestPeer::CaFile();
    return HttpClient::Perform(request).Status == 200;
}

// The requests noted since the last call.
inline QList<Noted> Recorded(const HttpTestPeer &peer)
{
    HttpRequest request;
    request.Url = peer.Url(QStringLiteral("/canned/recorded"));
    request.CaFile = HttpTestPeer::CaFile();
    QList<Noted> noted;
    for (const QJsonValue &value : QJsonDocument::fromJson(HttpClient::Perform(request).Body).array()) {
        const QJsonObject object = value.toObject();
        Noted one{object["method"].toString(), object["target"].toString(), {},
                  QByteArray::fromHex(object["body"].toString().toLatin1())};
        for (const QJsonValue &header : object["headers"].toArray())
            one.headers.append({header.toArray().at(0).toString(), header.toArray().at(1).toString()});
        noted.append(one);
    }
    return noted;
}

// The targets (path and query) of the requests noted since the last call.
inline QStringList Targets(const HttpTestPeer &peer)
{
    QStringList targets;
    for (const Noted &request : Recorded(peer))
        targets.append(request.target);
    return targets;
}

// A SOAP 1.1 answer of an RPC operation whose result is the text, in the
// encoding given (its bytes and its declaration).
inline QByteArray SoapTextAnswer(const QString &operation, const QString &namespaceUri, const QString &text,
                                 const QByteArray &encoding = QByteArrayLiteral("UTF-8"))
{
    const QString xml
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                         "<SOAP-ENV:Body><ns1:%2Response xmlns:ns1=\"%3\">"
                         "<return xsi:type=\"xsd:string\">%4</return>"
                         "</ns1:%2Response></SOAP-ENV:Body></SOAP-ENV:Envelope>\n")
              .arg(QString::fromLatin1(encoding), operation, namespaceUri, text.toHtmlEscaped());
    return encoding.compare("UTF-8", Qt::CaseInsensitive) == 0 ? xml.toUtf8() : xml.toLatin1();
}

// A SOAP fault with that fault string, sent with status 500.
inline QByteArray SoapFault(const QString &faultString)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                          "<faultstring>%1</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(faultString.toHtmlEscaped())
        .toUtf8();
}

} // namespace CannedPeerCalls
