/*
 * Listens on a local socket and takes one fixed-size message per connection. StartUpServer claims
 * the path, Accept checks each client's user, and Read waits for the full message, reports it,
 * answers and hangs up. The event loop drives all steps after the start.
 */
#include "console/TPipeServer.h"

#include "console/ConsoleTexts.h"
#include "core/support/Exception.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether the peer runs as this process's user or as root.
bool TrustedPeer(const QLocalSocket &Client)
{
    // The kernel supplies these credentials, not the client. With the console under uid 1000,
    // peers of uid 1000 and 0 pass and 1001 is refused, as is a peer whose credentials cannot be
    // read.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(Client.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == 0 || credentials.uid == ::getuid();
}

} // namespace

// InDataSize is raised to at least 1 because Read looks at the message's first byte.
TPipeServer::TPipeServer(const QString &PipePath, int InDataSize, int OutDataSize, QObject *parent)
    : QObject(parent)
    , FPipeName(PipePath)
    , FInDataSize(qMax(1, InDataSize))
    , FOutDataSize(qMax(0, OutDataSize))
{
    StartUpServer();
}

TPipeServer::~TPipeServer()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

void TPipeServer::StartUpServer()
{
    {
        QLocalSocket probe;
        probe.connectToServer(FPipeName);
        if (probe.waitForConnected(100))
            throw Exception(ConsoleTexts::PipeExists);
    }
    // Must follow the probe: a leftover socket file would make listen fail, but removing a live
    // one would cut its server off from new clients.
    QLocalServer::removeServer(FPipeName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(FPipeName)) {
        delete m_server;
        m_server = nullptr;
        throw Exception(ConsoleTexts::CouldNotCreatePipe);
    }
    connect(m_server, &QLocalServer::newConnection, this, &TPipeServer::Accept);
}

void TPipeServer::Accept()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!TrustedPeer(*client)) {
            client->abort();
            client->deleteLater();
            continue;
        }
        connect(client, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are looked at now.
        Read(client);
    }
}

void TPipeServer::Read(QLocalSocket *Client)
{
    // A message may come in pieces: with a size of 4, 3 waiting bytes stay buffered until the next
    // readyRead.
    if (Client->bytesAvailable() < FInDataSize)
        return;
    // One message per connection: later bytes must not start a second report and answer.
    disconnect(Client, &QLocalSocket::readyRead, this, nullptr);
    const QByteArray message = Client->read(FInDataSize);
    if (message.at(0) != 0)
        emit OnData(message);
    Client->write(QByteArray(FOutDataSize, '\0'));
    Client->flush();
    // Closes once the pending answer is written; the disconnected signal then frees the client.
    Client->disconnectFromServer();
}
