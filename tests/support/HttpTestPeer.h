#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs tests/support/http_test_peer.py on loopback for one test: an HTTP
// peer, an HTTPS peer with the certificate for "localhost" (or for another
// host name only) from the throw-away certificate authority of
// scripts/servers, or a TCP line peer. The peer ends when this object goes.
class HttpTestPeer
{
public:
    enum Kind { Http, Https, HttpsWrongHost, TcpLines };

    explicit HttpTestPeer(Kind kind)
        : m_kind(kind)
    {
        QStringList arguments{QStringLiteral(BRIMVALE_TEST_SUPPORT "/http_test_peer.py")};
        if (kind == TcpLines) {
            arguments << QStringLiteral("tcp");
        } else {
            arguments << QStringLiteral("http");
            if (kind == Https)
                arguments << QStringLiteral("--cert") << qEnvironmentVariable("BRIMVALE_TEST_TLS_CERT")
                          << QStringLiteral("--key") << qEnvironmentVariable("BRIMVALE_TEST_TLS_KEY");
            if (kind == HttpsWrongHost)
                arguments << QStringLiteral("--cert") << qEnvironmentVariable("BRIMVALE_TEST_TLS_WRONG_CERT")
                          << QStringLiteral("--key") << qEnvironmentVariable("BRIMVALE_TEST_TLS_WRONG_KEY");
        }
        if (kind != Http && kind != TcpLines && !HasTls())
            return;
        m_process.start(QStringLiteral("python3"), arguments);
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }

    ~HttpTestPeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The certificate authority and certificates come from scripts/servers.
    static bool HasTls() { return qEnvironmentVariableIsSet("BRIMVALE_TEST_CA_FILE"); }
    static QString CaFile() { return qEnvironmentVariable("BRIMVALE_TEST_CA_FILE"); }

    bool Started() const { return m_port > 0; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:port/path", or https with the host name "localhost"
    // the certificates are made for.
    QString Url(const QString &path) const
    {
        const QString base = m_kind == Http ? QStringLiteral("http://127.0.0.1:%1") : QStringLiteral("https://localhost:%1");
        return base.arg(m_port) + path;
    }

private:
    Kind m_kind;
    QProcess m_process;
    int m_port = 0;
};
