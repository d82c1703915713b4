#pragma once
// The agency's earnings and the login bonus of service "user": the server pays by the rules
// the game shows (protocol/earnings.hpp), reckoned on its own clock, and never more than the
// game asked for.
#include <optional>

#include "server/actions.hpp"

namespace vostrel::server {

std::optional<platform::Json> collectEarnings(ActionContext& c);
std::optional<platform::Json> collectLoginBonus(ActionContext& c);

}  // namespace vostrel::server
