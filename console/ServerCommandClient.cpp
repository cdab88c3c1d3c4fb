#include "console/ServerCommandClient.h"

#include "platform/net/HttpClient.h"

QByteArray PostServerCommand(int Port, const QByteArray &Json)
{
    HttpRequest request;
    request.Url = QStringLiteral("http://127.0.0.1:%1/").arg(Port);
    request.Method = QByteArrayLiteral("POST");
    request.Body = Json;
    request.Headers = {QStringLiteral("Content-Type: application/json")};
    request.FollowRedirects = false;
    // The user interface waits for the answer: a server that does not
    // answer must not hold it for long.
    request.ConnectTimeoutMs = 3000;
    request.InactivityTimeoutMs = 5000;
    return HttpClient::Perform(request).Body;
}
