/*
 * Performs one HTTP request per run and publishes the answer as script values. Execute expands the
 * address, then either stores a mock-up text or builds a request and passes it to one of two
 * runners. The runners share request building and success handling but differ in cookies, accepted
 * statuses and what they keep of a failed answer. The result fields are written and read under one
 * mutex, which is not held while the request is under way.
 */
#include "actions/THttpAction.h"

#include "actions/ActionHelpers.h"
#include "core/script/ICookieManager.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TMessageType.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"

#include <QUrl>

namespace {

// GET also covers a value outside the enum, since control then falls out of the switch.
QByteArray methodName(THttpAction::THttpMethod method)
{
    switch (method) {
    case THttpAction::hmPost: return QByteArrayLiteral("POST");
    case THttpAction::hmPut: return QByteArrayLiteral("PUT");
    case THttpAction::hmDelete: return QByteArrayLiteral("DELETE");
    case THttpAction::hmGet: break;
    }
    return QByteArrayLiteral("GET");
}

// The answer's header lines, one per line, each "Name: value" read as
// "Name=value".
QString headerText(const HttpResponse &response)
{
    QString text;
    // The line is taken by value because replace changes it, and the response is const.
    for (QString line : response.HeaderLines)
        text += line.replace(QLatin1String(": "), QLatin1String("=")) + QLatin1String("\r\n");
    return text;
}

// The URL as the run messages show it: a password in it is left out.
QString urlForLog(const QString &url)
{
    const QUrl parsed(url);
    // Only the password is removed; a user name stays. An address without a password is returned
    // as typed, not as QUrl would rewrite it.
    return parsed.password().isEmpty() ? url : parsed.toString(QUrl::RemovePassword);
}

// The body is handled as UTF-8 whatever the Charset property says; that property only shapes the
// request headers.
QString bodyText(const QByteArray &body)
{
    return UnescapeJsonUnicode(body, QByteArrayLiteral("UTF-8"));
}

} // namespace

void THttpAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Expanded before the mock-up test because the mock-up's log line shows the address as well.
    const QString url = project->GetVarText(Address, nfaException);
    // Both are needed: a script in mock-up mode still sends the request of an action that has no
    // mock-up lines.
    if (project->Mockup() && !MockupResponse.isEmpty()) {
        QString text;
        for (const QString &line : std::as_const(MockupResponse))
            text += line + QLatin1String("\r\n");
        StoreValue(text);
        LogExecuted(ActionTexts::HttpMockupFor.arg(urlForLog(url)));
        return;
    }
    HttpRequest request = BuildRequest(url);
    if (UseSystemClient)
        RunSystemClient(url, request);
    else
        RunDefaultClient(url, request);
}

// Turns the properties into a request that either runner can perform. Cookies are not set here, as
// only the default runner uses the script's store.
HttpRequest THttpAction::BuildRequest(const QString &url) const
{
    TJuxtornScript *project = GetProject();
    HttpRequest request;
    request.Url = url;
    request.Method = methodName(Method);
    request.UserAgent = ActionTexts::HttpUserAgent;
    request.ConnectTimeoutMs = project->HttpTimeout;
    request.InactivityTimeoutMs = project->HttpTimeout;
    // The callback holds a plain pointer to the script, so the request must be done with before
    // the script is freed.
    request.Cancelled = [project] { return project->Cancel(); };
    // The default properties give "Content-Type: application/json; charset=utf-8". Without a
    // content type the character set is left out here too.
    if (!ContentType.isEmpty()) {
        request.Headers.append(QStringLiteral("Content-Type: ") + ContentType
                               + (Charset.isEmpty() ? QString() : QStringLiteral("; charset=") + Charset));
    }
    if (!Accept.isEmpty())
        request.Headers.append(QStringLiteral("Accept: ") + Accept);
    // The system client also names the character set it accepts.
    if (UseSystemClient && !Charset.isEmpty())
        request.Headers.append(QStringLiteral("Accept-Charset: ") + Charset);
    for (const QString &line : Headers) {
        // Split at the first equals sign, so "X-Key=a=b" is sent as "X-Key: a=b". A line with no
        // sign (-1) or no name before it (0) is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        // A value that expands to several lines is refused by the client
        // instead of adding header lines of its own.
        request.Headers.append(line.left(equals) + QStringLiteral(": ")
                               + project->GetVarText(line.mid(equals + 1), nfaException));
    }
    // For GET and DELETE the Body template is not even expanded, so a bad reference in it does not
    // matter to them.
    if (Method == hmPost || Method == hmPut)
        request.Body = project->GetVarText(Body, nfaException).toUtf8();
    return request;
}

// Cookies kept by the script's cookie manager; statuses from 200 to 300
// pass, an error status (400 or more) keeps its answer readable and fails
// with its status line, any other fails with "Error n".
void THttpAction::RunDefaultClient(const QString &url, HttpRequest &request)
{
    TJuxtornScript *project = GetProject();
    // Null when cookies are off or the script has no manager; both uses below test for it.
    ICookieManager *manager = UseCookies ? project->CookieManager : nullptr;
    TCookieManager cookies;
    if (manager)
        manager->LoadCookies(cookies);
    // The request points to a local object, so it must not be performed again after this method
    // returns.
    request.Cookies = &cookies;
    const HttpResponse response = HttpClient::Perform(request);
    // Kept before the status is judged, so a script can still read the code and headers after a
    // failure.
    Store(response.Status, headerText(response));
    // Must come after the request, which may have changed the cookies. Other statuses, even
    // passing ones such as 201, leave the script's store as it was.
    if (response.Status == 200 && manager)
        manager->SaveCookies(cookies);
    // The error body is stored and the message added before the throw, as nothing after it runs.
    if (response.Status >= 400) {
        StoreValue(bodyText(response.Body));
        project->AddMessage(Prefix, this, ActionTexts::HttpErrorOnUrl.arg(urlForLog(url)), mtActionError, false, false);
        throw Exception(response.StatusLine);
    }
    // Both ends of the range pass, so 300 succeeds while 199 and 301 throw. Value is not changed
    // on this path.
    if (response.Status < 200 || response.Status > 300)
        throw Exception(ActionTexts::HttpErrorCode.arg(response.Status));
    Succeed(url, response);
}

// Cookies for this request only (across its redirects); only 200 passes.
void THttpAction::RunSystemClient(const QString &url, HttpRequest &request)
{
    const HttpResponse response = HttpClient::Perform(request);
    {
        // The lock covers just the assignment, so readers of the values do not wait for the
        // network.
        QMutexLocker lock(&m_mutex);
        FResponseCode = response.Status;
    }
    // Stricter than the default runner: a 201 or 204 fails here. The body of a failed answer is
    // not stored.
    if (response.Status != 200)
        throw Exception(ActionTexts::HttpErrorCode.arg(response.Status));
    Succeed(url, response);
}

void THttpAction::Succeed(const QString &url, const HttpResponse &response)
{
    StoreValue(bodyText(response.Body));
    LogExecuted(ActionTexts::HttpOkFor.arg(urlForLog(url)));
}

// Code and headers change under one lock, so no reader can come between the two assignments.
void THttpAction::Store(int code, const QString &headers)
{
    QMutexLocker lock(&m_mutex);
    FResponseCode = code;
    FResponseHeaders = headers;
}

void THttpAction::StoreValue(const QString &value)
{
    QMutexLocker lock(&m_mutex);
    FValue = value;
}

Variant THttpAction::GetValue(const QString &s, bool canReturnNull)
{
    // Held while a field is copied into the Variant, since another thread may be storing a new
    // answer. Names are matched in any letter case.
    QMutexLocker lock(&m_mutex);
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return Variant(FValue);
    if (s.compare(QLatin1String("ResponseCode"), Qt::CaseInsensitive) == 0)
        return Variant(FResponseCode);
    if (s.compare(QLatin1String("ResponseHeaders"), Qt::CaseInsensitive) == 0)
        return Variant(FResponseHeaders);
    // Released by hand because the locker would otherwise hold the mutex through the base call,
    // and a QMutex of this kind cannot be locked twice by the same thread.
    lock.unlock();
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void THttpAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
    sl.append(objectName() + QStringLiteral(".ResponseCode"));
    sl.append(objectName() + QStringLiteral(".ResponseHeaders"));
}

void THttpAction::Validate()
{
    // The base's checks come first, and a missing address is added to the same error list.
    TJuxActionBase::Validate();
    if (Address.isEmpty())
        Errors.append(ActionTexts::DefineUrl);
}

const NameRules &THttpAction::GetNameRules() const
{
    // The two templates differ in their last rule: Address is searched as text, while Body is
    // marked as not referenced.
    static const NameRules rules{
        {"Address", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
        {"Body", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
    };
    return rules;
}
