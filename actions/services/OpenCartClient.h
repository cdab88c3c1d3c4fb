#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TqzJSONDocument;

// The REST administration interface of an OpenCart shop: requests go to
// "https://" + Domain + "/api/rest_admin/" + a relative path, with the shop's
// secret key in the header "X-Oc-Restadmin-Id". Peer and host name are always
// checked (TLS 1.2 or newer).
class OpenCartClient
{
public:
    // Domain: the shop's address without the scheme; SecretKey: the
    // expanded key (never put into a URL, a message or an error text).
    OpenCartClient(QString Domain, QString SecretKey);

    // Polled while a request waits; true aborts it.
    std::function<bool()> Cancelled;
    // Told the URL of every request that answered 200, as the run messages
    // may show it.
    std::function<void(const QString &url)> Answered;

    QString Url(const QString &relativePath) const;

    // Sends one request and answers its body decoded as UTF-8. A status
    // other than 200 raises "Error n"; a failure of the client raises its
    // message.
    QString Send(const QByteArray &method, const QString &relativePath, const QByteArray &body = {}) const;

    // Reads a list page by page ("/limit/1000/page/n") into one document
    // whose "data" array holds the elements of every page. Paging ends at a
    // page whose "success" is false, that holds no "data" array or whose
    // array is empty; the first page makes the document as it answers.
    std::unique_ptr<TqzJSONDocument> GetAllPages(const QString &relativePath) const;

    static constexpr int PageSize = 1000;

    // The URL as run messages show it: user name and password left out.
    static QString UrlForLog(const QString &url);

private:
    QString m_domain;
    QString m_secretKey;
};
