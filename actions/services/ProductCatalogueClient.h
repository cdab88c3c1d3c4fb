#pragma once

#include <QString>

#include <functional>

// The public product catalogue's REST interface: GET requests to the
// setting ServiceAddresses::ProductCatalogueUrl + a relative path. The
// catalogue answers lists as bare JSON arrays.
class ProductCatalogueClient
{
public:
    // The longest wait without a byte moving, in milliseconds.
    int TimeoutMs = 30000;
    // Polled while a request waits; true aborts it.
    std::function<bool()> Cancelled;

    // The address of a relative path; raises the settings error when the
    // catalogue's address is not set.
    static QString Url(const QString &relativePath);

    // The answer's body decoded as UTF-8. A status other than 200 raises
    // "Error n"; a failure of the client raises its message.
    QString Get(const QString &relativePath) const;

    // The answer as the text of an object: {"data": answer}.
    QString GetAsObject(const QString &relativePath) const;
};
