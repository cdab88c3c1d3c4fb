#pragma once

#include <cups/cups.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The private print scheduler that scripts/servers starts
// (scripts/cups_test_server): its queues "Office" (default, a PDF printer
// with papers, trays and duplex) and "Plain" (raw), jobs kept after they end.
namespace CupsTestServer {

// Points this process's print system at the scheduler; false when none runs.
inline bool Use()
{
    const QByteArray server = qgetenv("BRIMVALE_TEST_CUPS_SERVER");
    if (server.isEmpty())
        return false;
    qputenv("CUPS_SERVER", server);
    cupsSetServer(server.constData());
    return true;
}

// The ids of the printer's jobs, as lpstat lists them ("Office-7" gives 7),
// oldest first.
inline QList<int> Jobs(const QString &Printer, const QString &Which = QStringLiteral("all"))
{
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), qEnvironmentVariable("BRIMVALE_TEST_CUPS_SERVER"));
    lpstat.setProcessEnvironment(environment);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), Which, QStringLiteral("-o"), Printer});
    lpstat.waitForFinished(30000);
    QList<int> ids;
    const QStringList lines = QString::fromUtf8(lpstat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString job = line.section(u' ', 0, 0);
        ids.append(job.section(u'-', -1).toInt());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The document the scheduler kept of a job.
inline QString JobDocument(int Id)
{
    return QDir(qEnvironmentVariable("BRIMVALE_TEST_CUPS_SPOOL")).filePath(QStringLiteral("d%1-001").arg(Id, 5, 10, QChar(u'0')));
}

// One attribute of a job as text ("sides", "media", "job-name",
// "job-state"), asked of the scheduler.
inline QString JobAttribute(int Id, const char *Name)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(Id).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    if (ipp_attribute_t *attribute = ippFindAttribute(response, Name, IPP_TAG_ZERO)) {
        char text[1024];
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}

} // namespace CupsTestServer
