#include "console/SingleInstance.h"

#include "console/ConsoleTexts.h"
#include "core/files/FileUtils.h"
#include "core/support/Exception.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {

// The byte a second start sends and the first answers with.
constexpr char ActivateRequest = 'A';
constexpr int AnswerWaitMs = 5000;

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::LockFileName(const QString &MutexName)
{
    return ProductDataPath() + MutexName + QStringLiteral(".lock");
}

QString SingleInstance::SocketName(const QString &MutexName)
{
    return ProductDataPath() + MutexName + QStringLiteral(".socket");
}

bool SingleInstance::InstanceAlreadyRunning(const QString &MutexName)
{
    QDir().mkpath(ProductDataPath());
    auto lock = std::make_unique<QLockFile>(LockFileName(MutexName));
    // The lock stays as long as this process lives; a lock left by a
    // process that died is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        Listen(MutexName);
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return true;
    throw Exception(ConsoleTexts::CreateMutexFailed);
}

void SingleInstance::Listen(const QString &MutexName)
{
    const QString name = SocketName(MutexName);
    // Only the holder of the lock gets here, so a socket file left behind
    // belongs to a process that is gone.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return; // the program still runs alone; a second start just finds no one to wake
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->readAll().contains(ActivateRequest))
                    return;
                emit activationRequested();
                socket->write(QByteArray(1, ActivateRequest));
                socket->flush();
            });
        }
    });
}

bool SingleInstance::ActivatePreviousInstance(const QString &MutexName)
{
    QLocalSocket socket;
    socket.connectToServer(SocketName(MutexName));
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    socket.write(QByteArray(1, ActivateRequest));
    if (!socket.waitForBytesWritten(AnswerWaitMs) || !socket.waitForReadyRead(AnswerWaitMs))
        return false;
    return socket.readAll().contains(ActivateRequest);
}

void BringToFront(QWidget *Window)
{
    if (!Window)
        return;
    if (Window->isMinimized())
        Window->showNormal();
    Window->show();
    Window->raise();
    Window->activateWindow();
}
