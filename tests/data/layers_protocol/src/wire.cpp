#include "protocol/wire.hpp"
#include "platform/net/url.hpp"
#include "services/server_client/client.hpp"
