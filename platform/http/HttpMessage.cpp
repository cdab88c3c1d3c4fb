/*
 * Finds a request's headers and path on demand and strips line breaks from the headers a reply
 * adds.
 */
#include "platform/http/HttpMessage.h"

#include "core/support/HeaderLines.h"

namespace {
QByteArray withoutLineBreaks(QByteArray text)
{
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    return text;
}
} // namespace

QString HttpServerRequest::Header(const QString &name) const
{
    return FindHeader(RawHeaders, name).value_or(QString());
}

QString HttpServerRequest::Path() const
{
    // Cuts at the first question mark: "/a?b=1?c" gives "/a".
    const qsizetype query = Target.indexOf(u'?');
    return query < 0 ? Target : Target.left(query);
}

void HttpServerResponse::SetHeader(const QByteArray &name, const QByteArray &value)
{
    // Appends without looking for an equal name, so earlier entries stay in the list.
    Headers.append({withoutLineBreaks(name), withoutLineBreaks(value)});
}
