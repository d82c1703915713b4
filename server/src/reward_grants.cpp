/*
 * Books one reward entry into the player record and returns a copy of the entry for the reply. The
 * kind is chosen by the first key that is present and not null, and each kind writes its own part
 * of the record through the helpers of record_parts. A character also stores a key under its id,
 * the same way a key reward does.
 */
#include "reward_grants.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "payload_checks.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr int kFirstBoost = 1;
constexpr int kLastBoost = 4;
constexpr std::int64_t kBaseBoostMinutes = 60;
constexpr std::int64_t kMinutesPerLoungeRank = 10;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr int kSkillCount = 5;

bool present(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && !it->is_null();
}

std::int64_t loungeMinutes(const Json& player) {
  std::int64_t lounge = 1;
  if (const auto agency = player.find("agency"); agency != player.end() && agency->is_object())
    lounge = wholeField(*agency, "lounge").value_or(1);
  // Rank 1, also taken when the rank is absent or unreadable, gives 60 minutes; rank 3 gives 60 +
  // 2 * 10 = 80.
  return kBaseBoostMinutes + (lounge - 1) * kMinutesPerLoungeRank;
}

void grantBoost(Json& player, Json& granted, std::int64_t now) {
  const std::optional<int> kind = intField(granted, "entryBoost");
  if (!kind || *kind < kFirstBoost || *kind > kLastBoost) return;
  // Filled into the answered copy, so the reply carries the very duration booked below: 80 minutes
  // become 4800000 ms.
  if (!present(granted, "duration")) granted["duration"] = loungeMinutes(player) * kMsPerMinute;
  const std::optional<std::int64_t> duration = wholeField(granted, "duration");
  if (!duration) return;
  Json& boosts = objectAt(objectAt(player, "items"), "entryBoosts");
  const std::string key = std::to_string(*kind);
  const std::int64_t end = boosts.contains(key) ? wholeField(boosts, key).value_or(now) : now;
  // A running boost is extended and an expired one starts from now: with now 1000 and 3000 to add,
  // an end of 5000 becomes 8000, an end of 400 becomes 4000.
  boosts[key] = std::max(end, now) + *duration;
}

void storeKey(Json& player, const std::string& key) {
  objectAt(objectAt(player, "progress"), "keys")[key] = 1;
}

}  // namespace

Json freshAgent(int charId, const Json& given) {
  Json agent{{"charId", charId},
             {"xp", 0},
             {"sp", 0},
             {"skillRanks", Json(std::vector<int>(kSkillCount, 0))},
             {"slots", 0},
             {"items", Json::array()}};
  if (given.is_object()) {
    // Nulls are skipped so that they don't wipe a default, and charId stays the one passed in,
    // which the caller also uses as the record's key.
    for (const auto& [key, value] : given.items())
      if (key != "charId" && !value.is_null()) agent[key] = value;
  }
  return agent;
}

Json grantReward(Json& player, const Json& entry, std::int64_t now) {
  if (!entry.is_object()) return entry;
  Json granted = entry;
  // The first kind present ends the choice even if its value can't be read: an entry with an
  // unreadable cash and a valid key grants neither.
  if (present(entry, "cash")) {
    if (const auto cash = wholeField(entry, "cash")) setCash(player, cashOf(player) + *cash);
  } else if (present(entry, "entryBoost")) {
    grantBoost(player, granted, now);
  } else if (present(entry, "item")) {
    const Json& item = entry["item"];
    const std::optional<int> id = item.is_object() ? intField(item, "id") : std::nullopt;
    if (id) {
      Json added{{"id", *id}};
      if (const auto wearer = intField(item, "charId")) added["charId"] = *wearer;
      listAt(objectAt(player, "items"), "inventory").push_back(std::move(added));
    }
  } else if (present(entry, "character")) {
    const Json& given = entry["character"];
    const std::optional<int> charId = given.is_object() ? intField(given, "charId") : std::nullopt;
    if (charId && *charId > 0) {
      const std::string id = std::to_string(*charId);
      objectAt(player, "characters")[id] = freshAgent(*charId, given);
      storeKey(player, id);
    }
  } else if (present(entry, "key")) {
    if (const auto key = idText(entry["key"])) storeKey(player, *key);
  }
  return granted;
}

}  // namespace vostrel::server
