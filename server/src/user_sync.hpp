#pragma once
// "user" "sync", the login: books the client's unsent changes (tutorial flags, mission
// progress, achievement and daily-challenge records, rewards of unlocked ones as mail) and
// answers the state after them. A sync is never refused whole, since the client drops its
// unsent changes once it is answered: an entry of the wrong type is logged and skipped, and
// everything else is booked.
#include <optional>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

// Who signs the mail a reward arrives in.
inline constexpr std::string_view kServerSenderName = "V-Ostrel";

std::optional<platform::Json> userSync(ActionContext& context);

}  // namespace vostrel::server
