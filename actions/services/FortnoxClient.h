#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The accounting service's REST interface (version 3, XML bodies). Every
// request goes to the API base "FortnoxUrl" (section "Services" of
// "Shared.ini", an address whose path ends with "/3/") followed by a
// relative path, and carries the headers "Access-Token" and "Client-Secret".
// Peer and host name are always checked, over TLS 1.2 or newer.
class FortnoxClient
{
public:
    // The tokens as expanded from the action's settings; they go into the
    // headers only, never into an address, a message or an error text.
    FortnoxClient(QString AccessToken, QString ClientSecret);

    // The longest wait for the service once connected, in milliseconds
    // (the script's HttpTimeout); 0 waits for ever.
    int TimeoutMs = 30000;
    // Polled while a request waits; true aborts it.
    std::function<bool()> Cancelled;

    // The program's base address; raises naming the key when it is not set.
    static QString BaseUrl();

    // GET of base + relative path. A status other than 200 raises
    // "Error n"; the body is read as UTF-8 with trailing white space
    // removed.
    QString Read(const QString &relativePath) const;

    // POST or PUT of the body; answers the body of a successful (2xx)
    // answer. Any other status raises "Error " + the code + ", " + the
    // message of the answer's /ErrorInformation, or the status line when
    // the answer does not say them.
    QByteArray Save(const QByteArray &method, const QString &relativePath, const QByteArray &body) const;

    // The path of page n (from 2 on) of a list read with listPath + filter:
    // "&page=n" follows a filter, "/?page=n" a list path alone.
    static QString PagePath(const QString &listPath, const QString &filter, int page);

private:
    struct Answer
    {
        int Status = 0;
        QString StatusLine;
        QByteArray Body;
    };
    Answer Send(const QByteArray &method, const QString &relativePath, const QByteArray &body) const;

    QString m_baseUrl;
    QString m_accessToken;
    QString m_clientSecret;
};
