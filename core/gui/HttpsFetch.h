#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Fetches one document over HTTPS only: the address and every redirect
// must be https (the certificate is checked as every client here checks
// it), the body may hold at most MaxBytes, and Cancelled (polled during the
// transfer) ends it with EAbort. A status other than 2xx, a plain HTTP
// address or redirect, and every failure to get an answer raise Exception.
QByteArray FetchHttps(const QString &Url, qint64 MaxBytes, const std::function<bool()> &Cancelled = {});
