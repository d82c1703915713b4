#pragma once
// The item market of service "shop": the listing, buying for game cash and selling surplus
// items back.
#include "server/actions.hpp"

namespace vostrel::server {

void addMarketActions(ActionTable& table);

}  // namespace vostrel::server
