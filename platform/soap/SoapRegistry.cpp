/*
 * Keeps record types and port types in two maps guarded by one read-write lock. Registering stores
 * a copy under the write lock, and lookups share the read lock and return references to the stored
 * copies.
 */
#include "platform/soap/SoapRegistry.h"

#include "core/support/Exception.h"
#include "platform/soap/SoapTexts.h"

SoapRegistry &SoapRegistry::program()
{
    // Created on the first call; C++ makes this initialization happen once even when threads race
    // for it.
    static SoapRegistry registry;
    return registry;
}

void SoapRegistry::RegisterRecordType(const SoapRecordType &type)
{
    // The test and the insertion share one write lock, so two threads cannot both register the
    // same name.
    QWriteLocker locker(&m_lock);
    if (m_recordTypes.count(type.Name))
        throw Exception(SoapTexts::AlreadyRegistered.arg(type.Name));
    m_recordTypes.emplace(type.Name, std::make_unique<SoapRecordType>(type));
}

void SoapRegistry::RegisterPortType(const SoapPortType &portType)
{
    QWriteLocker locker(&m_lock);
    if (m_portTypes.count(portType.Name))
        throw Exception(SoapTexts::AlreadyRegistered.arg(portType.Name));
    m_portTypes.emplace(portType.Name, std::make_unique<SoapPortType>(portType));
}

bool SoapRegistry::HasRecordType(const QString &name) const
{
    QReadLocker locker(&m_lock);
    return m_recordTypes.count(name) > 0;
}

// The maps are separate, so a port type may share its name with a record type.
bool SoapRegistry::HasPortType(const QString &name) const
{
    QReadLocker locker(&m_lock);
    return m_portTypes.count(name) > 0;
}

const SoapRecordType &SoapRegistry::RecordType(const QString &name) const
{
    QReadLocker locker(&m_lock);
    const auto found = m_recordTypes.find(name);
    if (found == m_recordTypes.end())
        throw Exception(SoapTexts::UnknownRecordType.arg(name));
    // The reference is used after the lock is released, which works because the entry is neither
    // replaced nor removed.
    return *found->second;
}

const SoapPortType &SoapRegistry::PortType(const QString &name) const
{
    QReadLocker locker(&m_lock);
    const auto found = m_portTypes.find(name);
    if (found == m_portTypes.end())
        throw Exception(SoapTexts::UnknownPortType.arg(name));
    return *found->second;
}
