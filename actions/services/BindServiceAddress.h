#pragma once

#include <QString>

class THTTPRIO;

// Binds a transport to a service's address. With useWsdl the address is
// kept as the service description's location, with the service and port
// names (data only: the SOAP client never fetches a description, so such a
// transport needs its URL set before a call); otherwise the address is the
// transport's endpoint.
void BindServiceAddress(THTTPRIO &transport, bool useWsdl, const QString &address, const QString &service,
                        const QString &port);
