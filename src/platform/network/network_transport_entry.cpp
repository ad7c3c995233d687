#include "network_http_transport.h"

#include <QtGlobal>

// The one entry point the app library looks up (platform/http_transport.cpp).
extern "C" Q_DECL_EXPORT HttpTransport *vtx_create_http_transport()
{
    static NetworkHttpTransport transport;
    return &transport;
}
