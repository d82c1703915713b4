#pragma once
// The parts of a player record the agency, agent and item actions change, read and written in
// the very form the client writes them, so that a later sync leaves the client's copy as it is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

// The object under `key`, made one when it is anything else.
platform::Json& objectAt(platform::Json& parent, std::string_view key);
// The list under `key`, made one when it is anything else.
platform::Json& listAt(platform::Json& parent, std::string_view key);

std::int64_t cashOf(const platform::Json& player);
void setCash(platform::Json& player, std::int64_t cash);

// A whole number of the payload; nothing when absent or not whole.
std::optional<std::int64_t> wholeField(const platform::Json& payload, std::string_view key);
std::optional<int> intField(const platform::Json& payload, std::string_view key);

// The owned agent's stored base, or null.
platform::Json* ownedAgent(platform::Json& player, int charId);

// The row of a rule table keyed by id (characters, items), or null. The characters table
// answers its row 0 for an id it lacks, as the client's templates do.
const platform::Json* itemRow(const ActionServices& services, int itemId);
const platform::Json* characterRow(const ActionServices& services, int charId);

// A row's whole-number field, `fallback` when absent.
std::int64_t rowNumber(const platform::Json& row, std::string_view key, std::int64_t fallback = 0);

}  // namespace vostrel::server
