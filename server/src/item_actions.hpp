#pragma once
// The equipment and crafting actions of service "shop".
#include "server/actions.hpp"

namespace vostrel::server {

void addItemActions(ActionTable& table);

}  // namespace vostrel::server
