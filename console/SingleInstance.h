#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One console per machine. The first start holds a lock file in the product
// data folder for its whole life and listens on a local socket beside it; a
// second start finds the lock taken and asks the first, through the socket,
// to come to the front.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock named MutexName; true when another process holds it.
    // The first holder starts listening for activation requests. Raises
    // "CreateMutex failed." when the lock cannot be made at all.
    bool InstanceAlreadyRunning(const QString &MutexName);

    // Asks the process that holds the lock of MutexName to come to the
    // front; true when one answered.
    static bool ActivatePreviousInstance(const QString &MutexName);

    // The files of the lock and of the socket.
    static QString LockFileName(const QString &MutexName);
    static QString SocketName(const QString &MutexName);

signals:
    // A second start asked this one to come to the front.
    void activationRequested();

private:
    void Listen(const QString &MutexName);

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

// Restores a minimised window, else brings it to the front.
void BringToFront(class QWidget *Window);
