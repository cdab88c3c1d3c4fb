#pragma once

#include "ServerProcess.h"

#include "core/files/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The real server program on a data folder filled by examples/install, the
// way the run command starts it, spoken to with curl.

struct CurlReply
{
    int Status = 0;
    QByteArray Body;
};

// One curl POST, which may go on while the test does other things.
class CurlPost
{
public:
    CurlPost(const QString &url, const QByteArray &body)
    {
        m_process.start(QStringLiteral("curl"),
                        {QStringLiteral("-s"), QStringLiteral("--max-time"), QStringLiteral("120"),
                         QStringLiteral("-w"), QStringLiteral("\n%{http_code}"), QStringLiteral("--data-binary"),
                         QStringLiteral("@-"), url});
        m_process.waitForStarted(30000);
        // Without an event loop the input goes out only when waited for.
        m_process.write(body);
        m_process.waitForBytesWritten(30000);
        m_process.closeWriteChannel();
    }

    CurlReply Finish()
    {
        m_process.waitForFinished(150000);
        const QByteArray output = m_process.readAllStandardOutput();
        const qsizetype lastLine = output.lastIndexOf('\n');
        return {output.mid(lastLine + 1).toInt(), output.left(lastLine)};
    }

private:
    QProcess m_process;
};

class ExampleServer
{
public:
    ExampleServer()
        : m_port(FreePort())
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedChannels);
        install.start(QStringLiteral("bash"), {ExamplesFolder() + QStringLiteral("/install"), m_data.path(),
                                               QString::number(m_port)});
        install.waitForFinished(60000);
        m_installed = install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        WriteSetting(QStringLiteral("ListenAddress"), QStringLiteral("127.0.0.1"));
    }

    static QString ExamplesFolder() { return QStringLiteral(BRIMVALE_EXAMPLES); }
    static quint16 FreePort() { return ::FreePort(); }

    bool Installed() const { return m_installed; }
    quint16 Port() const { return m_port; }
    QString Path(const QString &name) const { return m_data.filePath(name); }

    // Adds trigger blocks to the example's group of the trigger file.
    void AddTriggers(const QString &blocks)
    {
        QFile file(Path(QStringLiteral("Triggers.juxserver")));
        file.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QString groupEnd = QStringLiteral("  end\nend\n");
        text.insert(text.lastIndexOf(groupEnd), blocks);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }

    // A value under [Settings] of the program's ini file.
    void WriteSetting(const QString &key, const QString &value)
    {
        IniFile(Path(QStringLiteral("Brimvale.ini"))).writeString(QStringLiteral("Settings"), key, value);
    }

    bool Start()
    {
        m_server.Start();
        return WaitFor([this] { return Accepts(m_port); });
    }
    int Stop() { return m_server.Stop(); }
    ServerProcess &Process() { return m_server; }

    QString Url(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2/").arg(host).arg(m_port);
    }
    CurlReply Post(const QByteArray &body) { return CurlPost(Url(), body).Finish(); }

private:
    QTemporaryDir m_data;
    quint16 m_port;
    bool m_installed = false;
    ServerProcess m_server{m_data.path()};
};
