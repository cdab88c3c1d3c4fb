/*
 * Hands the transport either a description location with service and port or a plain URL, never
 * both in one call.
 */
#include "actions/services/BindServiceAddress.h"

#include "platform/soap/THTTPRIO.h"

void BindServiceAddress(THTTPRIO &transport, bool useWsdl, const QString &address, const QString &service,
                        const QString &port)
{
    if (useWsdl) {
        transport.SetWSDLLocation(address);
        transport.SetService(service);
        transport.SetPort(port);
    } else {
        transport.SetURL(address);
    }
}
