#pragma once
// "user" "updateName": the player's chosen name becomes the account's name. A name is a text of
// at most 16 bytes with at least one character that is neither white space nor the ideographic
// space, kept as sent (surrounding blanks included). Anything else is refused: an ordinary
// reply without `result`, the record unchanged.
#include <optional>
#include <string_view>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

inline constexpr std::size_t kPlayerNameMaxBytes = 16;

bool acceptablePlayerName(std::string_view name);

std::optional<platform::Json> userUpdateName(ActionContext& context);

}  // namespace vostrel::server
