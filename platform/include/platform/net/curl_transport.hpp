#pragma once
// The network transport, on libcurl's multi interface: every poll does the I/O that is ready
// and returns at once. TLS certificates and host names are always verified against the system's
// trust store; only http and https are spoken, redirects included.
#include <memory>

#include "platform/net/http_transport.hpp"

namespace platform {

std::unique_ptr<HttpTransport> makeCurlTransport();

}  // namespace platform
