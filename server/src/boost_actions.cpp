// Each action checks what the client checks before it sends, books what the client books
// after the reply, and answers nothing (a refusal) when a check fails.
#include "boost_actions.hpp"

#include <algorithm>
#include <string>

#include "json_fields.hpp"
#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr int kFirstBoost = 1;
constexpr int kLastBoost = 4;
constexpr std::int64_t kBoostPrice = 10000;  // the lounge's price, the client's constant
constexpr std::int64_t kBaseBoostMinutes = 60;
constexpr std::int64_t kMinutesPerLoungeRank = 10;
constexpr std::int64_t kMsPerMinute = 60000;

std::optional<int> boostKind(const Json& payload) {
  const auto boost = payload.find("boost");
  if (boost == payload.end() || !boost->is_string()) return std::nullopt;
  const std::string text = boost->get<std::string>();
  if (text.size() != 1 || text[0] < '0' + kFirstBoost || text[0] > '0' + kLastBoost)
    return std::nullopt;
  return text[0] - '0';
}

std::optional<Json> buyBoost(ActionContext& c) {
  const std::optional<int> kind = boostKind(c.payload);
  if (!kind) return std::nullopt;
  const std::string key = std::to_string(*kind);
  const Json& running = memberOf(memberOf(c.player, "items"), "entryBoosts");
  const std::int64_t end = running.contains(key) ? wholeField(running, key).value_or(0) : 0;
  if (end > c.now || cashOf(c.player) < kBoostPrice) return std::nullopt;
  const Json& agency = memberOf(c.player, "agency");
  const std::int64_t lounge = agency.contains("lounge") ? wholeField(agency, "lounge").value_or(1) : 1;
  const std::int64_t duration =
      (kBaseBoostMinutes + (lounge - 1) * kMinutesPerLoungeRank) * kMsPerMinute;
  setCash(c.player, cashOf(c.player) - kBoostPrice);
  Json& boosts = objectAt(objectAt(c.player, "items"), "entryBoosts");
  boosts[key] = std::max(end, c.now) + duration;
  return Json{{"duration", duration}};
}

// Keys are booked by purchases and missions; asking for one only confirms it is held.
std::optional<Json> unlockKey(ActionContext& c) {
  const auto key = c.payload.find("key");
  if (key == c.payload.end()) return std::nullopt;
  std::string text;
  if (key->is_string()) text = key->get<std::string>();
  else if (const auto id = protocol::wholeId(*key)) text = std::to_string(*id);
  else return std::nullopt;
  const Json& keys = memberOf(memberOf(c.player, "progress"), "keys");
  if (!keys.contains(text)) return std::nullopt;
  return Json(true);
}

}  // namespace

void addBoostActions(ActionTable& table) {
  table.add("user", "buyBoost", buyBoost);
  table.add("user", "unlockKey", unlockKey);
}

}  // namespace vostrel::server
