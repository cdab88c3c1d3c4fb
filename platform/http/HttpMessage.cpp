#include "platform/http/HttpMessage.h"

namespace {
QByteArray withoutLineBreaks(QByteArray text)
{
    text.replace('\r', QByteArray()).replace('\n', QByteArray());
    return text;
}
} // namespace

QString HttpRequest::Header(const QString &name) const
{
    for (const QString &line : RawHeaders) {
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0 && QStringView(line).left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

QString HttpRequest::Path() const
{
    const qsizetype query = Target.indexOf(u'?');
    return query < 0 ? Target : Target.left(query);
}

void HttpResponse::SetHeader(const QByteArray &name, const QByteArray &value)
{
    Headers.append({withoutLineBreaks(name), withoutLineBreaks(value)});
}
