#pragma once
// The social network's actions of service "user": a social profile tied to an account, and
// the switch to the earlier account a profile was tied to.
#include "server/actions.hpp"

namespace vostrel::server {

void addSocialLinkActions(ActionTable& table);

}  // namespace vostrel::server
