#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>

#include <signal.h>
#include <sys/resource.h>

// The real server program, started on a data folder of the test's own.
class ServerProcess
{
public:
    explicit ServerProcess(const QString &dataFolder)
        : m_dataFolder(dataFolder)
    {
    }
    ~ServerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    static QString Executable() { return QStringLiteral(BRIMVALE_SERVER_EXE); }

    // Runs the program to its end with these arguments (install, uninstall).
    static int RunToEnd(const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Executable(), arguments);
        process.waitForFinished(60000);
        if (output)
            *output = QString::fromLocal8Bit(process.readAll());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A variable of the program's environment, over the defaults of Start.
    void SetEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }

    // The number of descriptors the program may hold, set in the child
    // before the program starts.
    void LimitDescriptors(rlim_t limit)
    {
        m_process.setChildProcessModifier([limit] {
            const rlimit descriptors{limit, limit};
            ::setrlimit(RLIMIT_NOFILE, &descriptors);
        });
    }

    // Starts the program in the C locale, as services usually run, unless
    // the test set another: the program's number and date texts follow the
    // locale.
    void Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRIMVALE_DATA"), m_dataFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(m_environment);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(Executable(), {});
        m_process.waitForStarted(30000);
    }

    bool Running() const { return m_process.state() == QProcess::Running; }
    qint64 ProcessId() const { return m_process.processId(); }

    // Sends the signal and waits up to boundMs for the end; the exit code,
    // -1 when the program did not end normally or in time.
    int Stop(int signalNumber = SIGTERM, int boundMs = 60000)
    {
        ::kill(pid_t(m_process.processId()), signalNumber);
        if (!m_process.waitForFinished(boundMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QString m_dataFolder;
    QProcessEnvironment m_environment;
    QProcess m_process;
};

// Waits (up to a generous bound) until the condition holds.
inline bool WaitFor(const std::function<bool()> &condition, int boundMs = 60000)
{
    QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

inline bool Accepts(quint16 port, const QString &host = QStringLiteral("127.0.0.1"))
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    return socket.waitForConnected(2000);
}

inline bool PortFree(quint16 port, const QString &host = QStringLiteral("127.0.0.1"))
{
    QTcpServer server;
    return server.listen(QHostAddress(host), port);
}

// A loopback port free now (the system picks it); tests that start a
// server on it name it in the trigger file.
inline quint16 FreePort()
{
    QTcpServer holder;
    holder.listen(QHostAddress::LocalHost, 0);
    return holder.serverPort();
}

// The trigger file of a test whose server never listens (its module is
// never started): the port is only a value to read.
constexpr int NotListened = 1;

inline QStringList FileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A trigger file with the port and the trigger blocks given.
inline void WriteTriggerFile(const QString &fileName, int port, const QString &triggers = {})
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString text = QStringLiteral("object TJuxtornServerFile\n"
                                        "  Port = %1\n"
                                        "  ImagesFolder = ''\n"
                                        "  TriggersHistory = False\n"
                                        "  object DefaultGroup: TJuxtornTriggerGroup\n"
                                        "%2"
                                        "  end\n"
                                        "end\n")
                             .arg(port)
                             .arg(triggers);
    file.write(text.toUtf8());
}

// A version 1 reply inside the "Object" envelope, as the server sends it to
// a request that came in one.
inline QByteArray Enveloped(const QByteArray &reply)
{
    QByteArray inner = reply;
    inner.replace("\\", "\\\\");
    inner.replace('"', "\\\"");
    return "{\"Object\":\"" + inner + "\"}";
}
