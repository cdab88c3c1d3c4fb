#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One HTTP request as the server's handlers see it.
struct HttpServerRequest
{
    QString Method;
    QString Target; // path and query as sent
    QByteArray Body;
    QStringList RawHeaders; // "Name: value", in the order sent
    QString PeerAddress;
    bool PeerIsLoopback = false;

    // The value of the first header of that name (letter case ignored), by
    // the rule of FindHeader; empty when there is none.
    QString Header(const QString &name) const;
    // The path without the query.
    QString Path() const;
};

// The reply a handler fills in. A body file, when named, is sent as the
// content instead of Body.
struct HttpServerResponse
{
    int Status = 200;
    QByteArray ContentType;
    QList<std::pair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    QString BodyFile;

    // Adds a header; line breaks in name or value are dropped, so nothing a
    // handler passes on can start another header.
    void SetHeader(const QByteArray &name, const QByteArray &value);
};
