#pragma once
// The server's side of the client's reward rule: one reward entry booked into the player record
// the way the game books it after the reply, so that the next sync changes nothing. Only the
// first kind an entry holds counts, in the order cash, entryBoost, item, character, key.
#include <cstdint>

#include "platform/json.hpp"

namespace vostrel::server {

// Books the entry and answers it as granted (a boost's missing duration filled in, the
// lounge's minutes). An entry of no known kind, or with an unreadable value, grants nothing
// and is answered unchanged.
platform::Json grantReward(platform::Json& player, const platform::Json& entry, std::int64_t now);

// An agent's base as the game stores a fresh one: the given fields over no experience, no
// skill points, five unlearnt skills, no extra slots and nothing worn.
platform::Json freshAgent(int charId, const platform::Json& given = platform::Json::object());

}  // namespace vostrel::server
