/*
 * Decides from a player's record, a mission entry and the clock whether a mission may start and
 * what it costs, and works out the progress record after a play. The start checks read back what
 * nextProgress writes: "i" of the mission before, and "l" for the cool-down. The experience
 * functions share one table and one level cap, so the top level and a ghost agent's level agree.
 * Results are new values; the arguments stay unchanged.
 */
#include "mission_rules.hpp"

#include <algorithm>
#include <string>

#include "json_fields.hpp"
#include "payload_checks.hpp"
#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr int kLevelCap = 100;
constexpr std::int64_t kMsPerSecond = 1000;

// A null that outlives the calls, so ghostTokens can bind a reference to it when an id has no text
// form.
const Json kNone;

std::optional<double> numberOf(const Json& record, std::string_view key) {
  const Json& value = fieldOf(record, key);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

const Json& progressOf(const Json& player, std::string_view sid) {
  return fieldOf(fieldOf(fieldOf(player, "progress"), "m"), sid);
}

// Event bounds are in seconds, `now` in milliseconds. A bound that is absent or no number leaves
// that side open, and when several entries carry the same sid, one open window is enough.
bool eventOpen(const ActionServices& services, const std::string& eventSid, std::int64_t now) {
  const Json* events = services.ruleTable("events");
  if (!events || !events->is_array()) return false;
  const double seconds = static_cast<double>(now) / kMsPerSecond;
  for (const Json& event : *events) {
    if (idText(fieldOf(event, "sid")) != eventSid) continue;
    const auto start = numberOf(event, "start");
    const auto stop = numberOf(event, "stop");
    if ((!start || seconds >= *start) && (!stop || seconds <= *stop)) return true;
  }
  return false;
}

// Entries 1 to `level` of the table added up.
std::int64_t xpToReach(const Json& table, int level) {
  std::int64_t sum = 0;
  // An entry that is no whole number adds 0.
  for (int l = 0; l < level && l < static_cast<int>(table.size()); ++l)
    sum += protocol::wholeId(table[static_cast<std::size_t>(l)]).value_or(0);
  return sum;
}

int topLevel(const Json& table) {
  return std::min(kLevelCap, static_cast<int>(table.size()));
}

}  // namespace

std::optional<std::int64_t> entryFee(const Json& mission) {
  const Json& cost = fieldOf(mission, "cost");
  if (cost.is_null()) return 0;
  return wholeCount(cost);
}

bool missionOpen(const Json& player, const Json& mission, std::int64_t now,
                 const ActionServices& services) {
  if (const auto key = numberOf(mission, "key"); key && *key > 0) {
    const auto text = idText(fieldOf(mission, "key"));
    if (!text || !truthy(fieldOf(fieldOf(fieldOf(player, "progress"), "keys"), *text))) return false;
  }
  if (const auto prev = idText(fieldOf(mission, "prevMission")); prev && !prev->empty()) {
    if (!truthy(fieldOf(progressOf(player, *prev), "i"))) return false;
  }
  // `coolDown` and "l" are both in milliseconds: last played at 1000 with a cool-down of 500, the
  // mission opens again at exactly 1500.
  if (const auto coolDown = numberOf(mission, "coolDown"); coolDown && *coolDown > 0) {
    const auto sid = idText(fieldOf(mission, "sid"));
    const auto last = sid ? numberOf(progressOf(player, *sid), "l") : std::nullopt;
    if (last && static_cast<double>(now) < *last + *coolDown) return false;
  }
  if (const Json& eventId = fieldOf(mission, "eventId"); truthy(eventId)) {
    const auto wanted = idText(eventId);
    if (!wanted || !eventOpen(services, *wanted, now)) return false;
  }
  return true;
}

Json nextProgress(const Json& stored, bool successful, bool perfect, std::int64_t now) {
  const bool cleared = truthy(fieldOf(stored, "i"));
  // An uncleared record starts from zeros, so a second failure in a row still leaves "f" at 1.
  // Once cleared, the counts carry on and "i" keeps the time of the first clear.
  Json record = cleared && stored.is_object() ? stored : Json{{"c", 0}, {"p", 0}, {"f", 0}};
  const auto count = [&record](const char* key) {
    return static_cast<std::int64_t>(numberOf(record, key).value_or(0));
  };
  if (successful) {
    record["c"] = count("c") + 1;
    if (!cleared) record["i"] = now;
    if (perfect) record["p"] = count("p") + 1;
  } else {
    record["f"] = count("f") + 1;
    if (!cleared) record["s"] = now;
  }
  record["l"] = now;
  return record;
}

std::optional<std::int64_t> topLevelXp(const Json* xpTable) {
  if (!xpTable || !xpTable->is_array() || xpTable->empty()) return std::nullopt;
  return xpToReach(*xpTable, topLevel(*xpTable));
}

// With entries 0, 100 and 250, 120 experience covers the sums 0 and 100 but not 350, so the level
// is 2. No table, or less than the first entry, gives 1.
int levelForXp(const Json* xpTable, std::int64_t xp) {
  if (!xpTable || !xpTable->is_array()) return 1;
  int level = 1;
  std::int64_t sum = 0;
  for (int l = 1; l <= topLevel(*xpTable); ++l) {
    sum += protocol::wholeId((*xpTable)[static_cast<std::size_t>(l - 1)]).value_or(0);
    if (sum > xp) break;
    level = l;
  }
  return level;
}

Json ghostTokens(const Json& rival, const Json* xpTable) {
  Json tokens = Json::array();
  const Json& characters = fieldOf(rival, "characters");
  const Json& team = fieldOf(characters, "ghostTeam");
  if (!team.is_array()) return tokens;
  for (const Json& id : team) {
    const auto text = idText(id);
    const Json& agent = text ? fieldOf(characters, *text) : kNone;
    // 0 marks an empty place in the team. Ids without an agent record are passed over too, so the
    // result can be shorter than the team.
    if (!text || *text == "0" || !agent.is_object()) continue;
    Json token = agent;
    token["level"] = levelForXp(xpTable, wholeField(agent, "xp").value_or(0));
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace vostrel::server
