/*
 * Creates a job on a CUPS printer, streams one PDF into it and withdraws it if that goes wrong.
 * The constructor opens the job, Send fills and closes it, and Cancel or the destructor gives up a
 * job still open. m_open marks that a cancel is still owed; it is cleared before each explicit
 * cancel so that the destructor does not repeat it.
 */
#include "platform/printing/CupsPrintJob.h"

#include "core/support/Exception.h"
#include "platform/printing/CupsDestination.h"
#include "platform/printing/PrintingTexts.h"

#include <QIODevice>

namespace {

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

CupsPrintJob::CupsPrintJob(const QString &Printer, const Options &JobOptions)
    : m_printer(std::make_unique<CupsDestination>(Printer))
    , m_name(Printer)
{
    cups_option_t *options = nullptr;
    int count = 0;
    const QByteArray media = JobOptions.Media.toUtf8();
    if (!media.isEmpty())
        count = cupsAddOption(CUPS_MEDIA, media.constData(), count, &options);
    count = cupsAddOption(CUPS_SIDES, JobOptions.TwoSided ? CUPS_SIDES_TWO_SIDED_PORTRAIT : CUPS_SIDES_ONE_SIDED,
                          count, &options);
    const QByteArray title = JobOptions.Title.toUtf8();
    const ipp_status_t status = cupsCreateDestJob(m_printer->Http(), m_printer->Dest(), m_printer->Info(), &m_id,
                                                  title.constData(), count, options);
    cupsFreeOptions(count, options);
    // Success codes run up to IPP_STATUS_OK_CONFLICTING, so a job whose options the printer
    // replaced or ignored is accepted. On a throw here the destructor does not run, but m_printer
    // is still freed.
    if (status > IPP_STATUS_OK_CONFLICTING || m_id <= 0)
        throw Exception(PrintingTexts::JobNotCreated.arg(Printer, lastError()));
    m_open = true;
}

CupsPrintJob::~CupsPrintJob()
{
    if (m_open)
        cupsCancelDestJob(m_printer->Http(), m_printer->Dest(), m_id);
}

int CupsPrintJob::Id() const
{
    return m_id;
}

void CupsPrintJob::Send(QIODevice &Document)
{
    const auto failed = [this] {
        m_open = false;
        cupsCancelDestJob(m_printer->Http(), m_printer->Dest(), m_id);
        // The id is filled in first, then both strings in one call, so that a %3 inside a printer
        // name is not taken for a placeholder.
        return Exception(PrintingTexts::JobNotSent.arg(m_id).arg(m_name, lastError()));
    };
    if (cupsStartDestDocument(m_printer->Http(), m_printer->Dest(), m_printer->Info(), m_id, "document",
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
        throw failed();
    Document.seek(0);
    char buffer[65536];
    for (qint64 read = Document.read(buffer, sizeof buffer); read > 0; read = Document.read(buffer, sizeof buffer))
        if (cupsWriteRequestData(m_printer->Http(), buffer, size_t(read)) != HTTP_STATUS_CONTINUE)
            throw failed();
    if (cupsFinishDestDocument(m_printer->Http(), m_printer->Dest(), m_printer->Info()) > IPP_STATUS_OK_CONFLICTING)
        throw failed();
    m_open = false;
}

void CupsPrintJob::Cancel()
{
    if (!m_open)
        return;
    m_open = false;
    cupsCancelDestJob(m_printer->Http(), m_printer->Dest(), m_id);
}
