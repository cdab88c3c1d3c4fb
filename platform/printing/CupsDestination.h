#pragma once

#include <cups/cups.h>

#include <QString>

// A printer of the print system with its connection and the description
// of what it supports, freed together.
class CupsDestination
{
public:
    // Fails when the print system has no printer of that name.
    explicit CupsDestination(const QString &Name);
    ~CupsDestination();
    CupsDestination(const CupsDestination &) = delete;
    CupsDestination &operator=(const CupsDestination &) = delete;

    http_t *Http() const { return m_http; }
    cups_dest_t *Dest() const { return m_dest; }
    cups_dinfo_t *Info() const { return m_info; }

private:
    http_t *m_http = nullptr;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
};
