#pragma once

#include "actions/services/ServiceAddresses.h"

// Keeps the program's service addresses and puts them back when the test
// ends, so a test may install others.
class ServiceAddressesGuard
{
public:
    ServiceAddressesGuard()
        : m_saved(ServiceAddresses::program())
    {
    }
    ~ServiceAddressesGuard() { m_saved.Install(); }
    ServiceAddressesGuard(const ServiceAddressesGuard &) = delete;
    ServiceAddressesGuard &operator=(const ServiceAddressesGuard &) = delete;

    // The addresses the test began with.
    const ServiceAddresses &Saved() const { return m_saved; }

private:
    ServiceAddresses m_saved;
};
