#include "user_sync.hpp"

#include <array>
#include <string>

#include "payload_checks.hpp"
#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::array<std::string_view, 6> kProgressFields{"c", "p", "f", "i", "s", "l"};
constexpr std::string_view kDailyChallengesKey = "dailyChallenges";
constexpr std::string_view kIsLoggedInKey = "isLoggedIn";
constexpr std::size_t kLoggedKeyLength = 64;

// A client's text as a log line may hold it: JSON-quoted (no line breaks or control
// characters get through) and cut short.
std::string quoted(std::string_view text) {
  const std::string shown(text.substr(0, kLoggedKeyLength));
  return platform::encodeJson(Json(shown)) + (text.size() > kLoggedKeyLength ? "..." : "");
}

class SyncBooking {
 public:
  explicit SyncBooking(ActionContext& context) : c_(context) {}

  void skip(std::string_view section, std::string_view key, std::string_view why) {
    std::string line = "sync of account " + std::to_string(c_.accountId) + ": " +
                       std::string(section);
    if (!key.empty()) line += " " + quoted(key);
    c_.services.warn(line + ": " + std::string(why) + ", skipped");
  }

  // The section's map, or nothing (logged) when the client sent something else.
  const Json* section(std::string_view name) {
    const auto it = c_.payload.find(name);
    if (it == c_.payload.end() || it->is_null()) return nullptr;
    const Json* map = mapOf(*it);
    if (!map) skip(name, "", "not a map");
    return map;
  }

  void tutorial() {
    const Json* flags = section("tutorial");
    if (!flags) return;
    Json& stored = objectAt(objectAt(c_.player, "stats"), "tutorial");
    for (const auto& [name, value] : flags->items()) {
      if (!value.is_boolean()) {
        skip("tutorial", name, "not a flag");
        continue;
      }
      stored[name] = value;
    }
  }

  void progress() {
    const Json* missions = section("progress");
    if (!missions) return;
    Json& stored = objectAt(objectAt(c_.player, "progress"), "m");
    for (const auto& [sid, record] : missions->items()) {
      std::optional<Json> checked = progressRecord(record);
      if (!checked) {
        skip("progress", sid, "not a mission record of whole counts and times");
        continue;
      }
      stored[sid] = std::move(*checked);
    }
  }

  void achievements() {
    const Json* records = section("achievements");
    if (!records) return;
    Json& stored = objectAt(c_.player, "achievements");
    for (const auto& [id, record] : records->items()) {
      if (id == kIsLoggedInKey) {
        if (record.is_boolean()) {
          stored[id] = record;
        } else {
          skip("achievements", id, "not a flag");
        }
      } else if (id == kDailyChallengesKey) {
        skip("achievements", id, "not an achievement");
      } else {
        mergeRecord("achievements", id, record, stored, false);
      }
    }
  }

  void dailyChallenges() {
    const Json* records = section("dailyChallenges");
    if (!records) return;
    Json& stored = objectAt(objectAt(c_.player, "achievements"), kDailyChallengesKey);
    for (const auto& [id, record] : records->items()) {
      mergeRecord("dailyChallenges", id, record, stored, true);
    }
  }

  // Each entry {id, rewards, msg} whose record is unlocked and not yet rewarded: marked
  // rewarded, and each of its rewards sent as a message. The server's own rows win over the
  // rewards the client names.
  void rewards(std::string_view name, RewardTable table, Json& records) {
    const auto it = c_.payload.find(name);
    if (it == c_.payload.end() || it->is_null()) return;
    const auto entries = listOf(*it);
    if (!entries) {
      skip(name, "", "not a list");
      return;
    }
    for (const Json& entry : *entries) {
      const auto id = entry.is_object() ? idText(entry.value("id", Json())) : std::nullopt;
      if (!id) {
        skip(name, "", "an entry without an id");
        continue;
      }
      const auto record = records.find(*id);
      if (record == records.end() || !record->is_object() ||
          !record->value("unlocked", false) || record->value("reward", false)) {
        continue;
      }
      (*record)["reward"] = true;
      const Json* own = c_.services.rewardsOf(table, *id);
      const auto sent = listOf(entry.value("rewards", Json()));
      const Json& given = own ? *own : sent ? *sent : Json::array();
      const Json text = entry.value("msg", Json());
      for (const Json& reward : given) {
        if (!reward.is_object()) {
          skip(name, *id, "a reward that is not a record");
          continue;
        }
        c_.services.addMail(Json{
            {"msg", {{"text", text.is_string() ? text : Json("")}, {"reward", reward}}},
            {"senderName", kServerSenderName},
            {"senderId", 0},
            {"checked", false}});
      }
    }
  }

  Json& achievementRecords() { return objectAt(c_.player, "achievements"); }
  Json& dailyChallengeRecords() { return objectAt(achievementRecords(), kDailyChallengesKey); }

 private:
  // The object under `key`, made (or remade) when it is missing or not an object.
  static Json& objectAt(Json& parent, std::string_view key) {
    if (!parent.is_object()) parent = Json::object();
    Json& child = parent[std::string(key)];
    if (!child.is_object()) child = Json::object();
    return child;
  }

  // The record's six fields alone: whatever else a client adds is not kept, so that a stored
  // record can never nest deeper than the client's own.
  static std::optional<Json> progressRecord(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    Json checked = Json::object();
    for (std::string_view field : kProgressFields) {
      const auto it = record.find(field);
      if (it == record.end()) continue;
      const auto whole = wholeCount(*it);
      if (!whole) return std::nullopt;
      checked[std::string(field)] = *whole;
    }
    return checked;
  }

  // A date record: flat, numbers and flags only.
  static bool isDateRecord(const Json& time) {
    if (!time.is_object()) return false;
    for (const auto& [key, value] : time.items()) {
      if (!value.is_number() && !value.is_boolean()) return false;
    }
    return true;
  }

  // count and unlocked are copied, an unlock never goes back, and reward stays the server's.
  void mergeRecord(std::string_view section, const std::string& id, const Json& record,
                   Json& stored, bool withTime) {
    if (!record.is_object()) {
      skip(section, id, "not a record");
      return;
    }
    const auto count = record.find("count");
    const auto unlocked = record.find("unlocked");
    const auto time = record.find("time");
    std::optional<std::int64_t> wholeCountSent;
    if (count != record.end() && !(wholeCountSent = wholeCount(*count))) {
      skip(section, id, "a count that is not a whole number from 0");
      return;
    }
    if (unlocked != record.end() && !unlocked->is_boolean()) {
      skip(section, id, "an unlock that is not a flag");
      return;
    }
    if (withTime && time != record.end() && !isDateRecord(*time)) {
      skip(section, id, "a time that is not a date record");
      return;
    }
    Json& target = stored[id];
    if (!target.is_object()) {
      target = Json{{"unlocked", false}, {"reward", false}, {"count", 0}};
    }
    if (wholeCountSent) target["count"] = *wholeCountSent;
    if (unlocked != record.end() && unlocked->get<bool>()) target["unlocked"] = true;
    if (withTime && time != record.end()) target["time"] = *time;
  }

  ActionContext& c_;
};

// Whether the client's hash names the set the server holds: the same text.
bool sameHash(const Json& payload, std::string_view field, const Json& bundle) {
  const auto sent = payload.find(field);
  return sent != payload.end() && sent->is_string() && *sent == bundle["hash"];
}

}  // namespace

std::optional<Json> userSync(ActionContext& c) {
  SyncBooking booking(c);
  booking.tutorial();
  booking.progress();
  booking.achievements();
  booking.dailyChallenges();
  booking.rewards("achievementRewards", RewardTable::Achievements, booking.achievementRecords());
  booking.rewards("dailyChallengeRewards", RewardTable::DailyChallenges,
                  booking.dailyChallengeRecords());

  // The record itself is the result's "player": the server puts it there.
  c.resultHoldsPlayer = true;
  Json result{{"msgs", c.services.undeliveredMail()}, {"news", c.services.news()}};
  Json ab = c.services.abRecord();
  if (!sameHash(c.payload, "ab", ab)) result["ab"] = std::move(ab);

  Json spec = Json::object();
  if (const Json* bundle = c.services.specBundle(); bundle && !sameHash(c.payload, "specHash", *bundle)) {
    spec["spec"] = *bundle;
  }
  if (const Json* bundle = c.services.missionBundle();
      bundle && !sameHash(c.payload, "missionHash", *bundle)) {
    spec["mission"] = *bundle;
  }
  if (!spec.empty()) result["spec"] = std::move(spec);
  return result;
}

}  // namespace vostrel::server
