#pragma once

#include <QString>

#include <memory>

class CupsDestination;
class QIODevice;

// One print job of the print system: created with its name, paper and
// sides, then given one PDF document, or cancelled. Copies and collation
// are not asked of the printer: the document holds every copy.
class CupsPrintJob
{
public:
    struct Options
    {
        QString Title;
        QString Media; // the print system's paper name; empty: the printer's default
        bool TwoSided = false; // long-edge binding
    };

    // Creates the job on the printer; fails when the printer is unknown or
    // refuses it.
    CupsPrintJob(const QString &Printer, const Options &JobOptions);
    // Cancels a job that was neither sent nor cancelled.
    ~CupsPrintJob();
    CupsPrintJob(const CupsPrintJob &) = delete;
    CupsPrintJob &operator=(const CupsPrintJob &) = delete;

    int Id() const;
    // Sends the PDF document read from Document (from its start) and
    // closes the job.
    void Send(QIODevice &Document);
    void Cancel();

private:
    std::unique_ptr<CupsDestination> m_printer;
    QString m_name;
    int m_id = 0;
    bool m_open = false;
};
