#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The console's end of the channel on which the server says it is alive: a
// local socket at a full path (the product data folder), served on the
// user-interface thread. Each client sends InDataSize bytes and gets
// OutDataSize zero bytes back once the message was reported; a message whose
// first byte is 0 is answered but not reported. Only processes of the
// console's own user and root are served.
class TPipeServer : public QObject
{
    Q_OBJECT

public:
    // Makes the socket (StartUpServer); raises its errors.
    TPipeServer(const QString &PipePath, int InDataSize, int OutDataSize, QObject *parent = nullptr);
    ~TPipeServer() override;

    int InDataSize() const { return FInDataSize; }
    int OutDataSize() const { return FOutDataSize; }

signals:
    // A message whose first byte is not zero.
    void OnData(const QByteArray &InData);

private:
    // A socket file that answers within 100 ms belongs to a running server
    // and raises "Requested PIPE exists already."; one nobody answers is
    // left over and replaced. Raises "Could not create PIPE." when the
    // socket cannot be made.
    void StartUpServer();
    void Accept();
    void Read(QLocalSocket *Client);

    QString FPipeName;
    int FInDataSize;
    int FOutDataSize;
    QLocalServer *m_server = nullptr;
};
