#pragma once
// The agency's and the agents' actions of service "user": section upgrades, the relocation,
// the head, skills, item slots, alternate forms, and the two developer grants.
#include "server/actions.hpp"

namespace vostrel::server {

void addAgencyActions(ActionTable& table);

}  // namespace vostrel::server
