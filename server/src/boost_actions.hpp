#pragma once
// The mission keys' and the entry boosts' actions of service "user".
#include "server/actions.hpp"

namespace vostrel::server {

void addBoostActions(ActionTable& table);

}  // namespace vostrel::server
