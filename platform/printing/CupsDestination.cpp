#include "platform/printing/CupsDestination.h"

#include "core/support/Exception.h"
#include "platform/printing/PrintingTexts.h"

CupsDestination::CupsDestination(const QString &Name)
{
    const QByteArray name = Name.toUtf8();
    m_dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    // The print system finds names regardless of letter case; printers are
    // chosen by their exact name.
    if (!m_dest || QString::fromUtf8(m_dest->name) != Name) {
        cupsFreeDests(m_dest ? 1 : 0, m_dest);
        m_dest = nullptr;
        throw Exception(PrintingTexts::PrinterNotFound.arg(Name));
    }
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    m_info = cupsCopyDestInfo(m_http, m_dest);
}

CupsDestination::~CupsDestination()
{
    cupsFreeDestInfo(m_info);
    cupsFreeDests(1, m_dest);
    httpClose(m_http);
}
