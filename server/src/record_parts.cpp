/*
 * Reads and writes single parts of a player record and looks up rows of the rule tables. The
 * readers tolerate a missing or wrongly typed part by answering zero, nothing or null and leave
 * the record as it was, while the writers create the part they need on the way.
 */
#include "record_parts.hpp"

#include "protocol/wire.hpp"

namespace vostrel::server {

using platform::Json;

Json& objectAt(Json& parent, std::string_view key) {
  // Indexing adds a null for a missing key, and null fails the check below, so an absent child and
  // one of another type are both replaced by an empty object.
  Json& child = parent[std::string(key)];
  if (!child.is_object()) child = Json::object();
  return child;
}

Json& listAt(Json& parent, std::string_view key) {
  Json& child = parent[std::string(key)];
  if (!child.is_array()) child = Json::array();
  return child;
}

std::int64_t cashOf(const Json& player) {
  const auto credits = player.find("credits");
  if (credits == player.end() || !credits->is_object()) return 0;
  const auto cash = credits->find("cash");
  if (cash == credits->end()) return 0;
  return protocol::wholeId(*cash).value_or(0);
}

void setCash(Json& player, std::int64_t cash) { objectAt(player, "credits")["cash"] = cash; }

std::optional<std::int64_t> wholeField(const Json& payload, std::string_view key) {
  const auto it = payload.find(key);
  if (it == payload.end()) return std::nullopt;
  return protocol::wholeId(*it);
}

std::optional<int> intField(const Json& payload, std::string_view key) {
  const std::optional<std::int64_t> value = wholeField(payload, key);
  // The bound keeps the cast below from losing digits: 3000000000 gives nothing instead of a
  // wrapped number.
  constexpr std::int64_t kLargest = 1'000'000'000;
  if (!value || *value < -kLargest || *value > kLargest) return std::nullopt;
  return static_cast<int>(*value);
}

Json* ownedAgent(Json& player, int charId) {
  if (charId <= 0) return nullptr;
  const auto characters = player.find("characters");
  if (characters == player.end() || !characters->is_object()) return nullptr;
  const auto agent = characters->find(std::to_string(charId));
  return agent == characters->end() || !agent->is_object() ? nullptr : &*agent;
}

namespace {

const Json* rowOf(const ActionServices& services, std::string_view table, int id) {
  const Json* rows = services.ruleTable(table);
  if (!rows || !rows->is_object()) return nullptr;
  const auto row = rows->find(std::to_string(id));
  return row == rows->end() || !row->is_object() ? nullptr : &*row;
}

}  // namespace

const Json* itemRow(const ActionServices& services, int itemId) {
  return rowOf(services, "items", itemId);
}

const Json* characterRow(const ActionServices& services, int charId) {
  const Json* row = rowOf(services, "characters", charId);
  // Row 0 also stands in for a row that is no object. Without a usable row 0 the answer is still
  // null, so callers have to check it.
  return row ? row : rowOf(services, "characters", 0);
}

std::int64_t rowNumber(const Json& row, std::string_view key, std::int64_t fallback) {
  const auto it = row.find(key);
  if (it == row.end()) return fallback;
  return protocol::wholeId(*it).value_or(fallback);
}

}  // namespace vostrel::server
