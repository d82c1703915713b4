#pragma once
// A reply's text with the player record put in as text: the record is encoded once, for the
// store and for the reply.
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::server {

// What encoding `reply` would give with the record whose text is `playerText` as its result's
// "player", byte for byte. `reply` is an object; its "result" an object without "player".
std::string replyTextWithPlayer(const platform::Json& reply, std::string_view playerText);

}  // namespace vostrel::server
