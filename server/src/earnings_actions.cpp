// Each collection reckons what is due from the record the server keeps and its own clock, pays
// the lesser of that and what the game sent, and stores the collection's date as the record the
// game keeps too. Nothing due (or a payload that does not read) is a refusal.
#include "earnings_actions.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "json_fields.hpp"
#include "payload_checks.hpp"
#include "protocol/earnings.hpp"
#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// The mission whose clearing opens the earnings: the client's constant.
constexpr const char* kEarningsMission = "story.main.1-5";
constexpr int kTopLevel = 100;  // the level tables cover 1 to 100
constexpr int kFirstRank = 1;

// The mission counts as cleared once its `i` holds something other than null or false. The test is
// on the JSON type as well, so a 0 or an empty text there opens the earnings too.
bool earningsOpen(const Json& player) {
  const Json& mission = memberOf(memberOf(memberOf(player, "progress"), "m"), kEarningsMission);
  const auto first = mission.find("i");
  return first != mission.end() && !first->is_null() && *first != false;
}

// The agent's level as the game builds it: a fixed level without experience, else the highest
// level whose experience it has reached.
int levelOf(const Json& agent, const Json* xpTable) {
  const std::int64_t xp = wholeField(agent, "xp").value_or(0);
  const std::int64_t fixed = wholeField(agent, "level").value_or(0);
  // A fixed level applies only while the experience reads as 0; with any experience the table
  // below decides.
  if (xp == 0 && fixed > 0) return static_cast<int>(std::min<std::int64_t>(fixed, kTopLevel));
  if (!xpTable || !xpTable->is_array()) return 1;
  int level = 0;
  std::int64_t reach = 0;
  // Each table entry is the step from one level to the next, so the steps are summed. With steps
  // 0, 100, 200 and 150 experience, the sums are 0, 100 and 300: the first two are reached, the
  // third stops the loop, and the level is 2.
  for (const Json& step : *xpTable) {
    reach += protocol::wholeId(step).value_or(0);
    if (reach > xp || level == kTopLevel) break;
    ++level;
  }
  // The loop leaves 0 when the table is empty or its first step is already out of reach; an agent
  // is never below level 1.
  return std::max(level, 1);
}

// Builds the two inputs of the daily rate, every agent's level and the radar rank. A missing
// earnings table goes in as an empty list, and a record without a radar counts as rank 1.
std::int64_t dailyEarningsOf(const ActionContext& c) {
  std::vector<int> levels;
  const Json* xpTable = c.services.ruleTable("xpTable");
  const auto agents = c.player.find("characters");
  if (agents != c.player.end() && agents->is_object()) {
    for (const auto& [id, agent] : agents->items()) {
      if (agent.is_object()) levels.push_back(levelOf(agent, xpTable));
    }
  }
  const Json* table = c.services.ruleTable("characterEarnings");
  const Json& agency = memberOf(c.player, "agency");
  const int radar = static_cast<int>(wholeField(agency, "radar").value_or(kFirstRank));
  return protocol::dailyEarnings(levels, table ? *table : Json::array(), radar);
}

std::optional<std::int64_t> cashAsked(const Json& sent) {
  const auto cash = sent.find("cash");
  if (cash == sent.end()) return std::nullopt;
  return wholeCount(*cash);
}

}  // namespace

// All refusals come before the cash is touched, so a refused collection changes neither the cash
// nor the stored date.
std::optional<Json> collectEarnings(ActionContext& c) {
  const auto sent = c.payload.find("earnings");
  if (sent == c.payload.end() || !sent->is_object()) return std::nullopt;
  const std::optional<std::int64_t> asked = cashAsked(*sent);
  if (!asked || !earningsOpen(c.player)) return std::nullopt;
  const protocol::DayStamp now = protocol::stampAt(c.now);
  Json& stats = objectAt(c.player, "stats");
  const std::optional<protocol::DayStamp> last =
      stats.contains("earnings") ? protocol::stampOf(stats["earnings"]) : std::nullopt;
  // Without a readable earlier date there is no span to measure, so a first collection is worth
  // one hour.
  const int hours = last ? protocol::earningHours(*last, now) : 1;
  const std::int64_t due = protocol::earningsFor(dailyEarningsOf(c), hours);
  if (due <= 0) return std::nullopt;
  // When the game asks for less, the rest is not carried over: with 500 due and 300 asked, 300 is
  // paid and the new date still starts the next span from now.
  const std::int64_t paid = std::min(*asked, due);
  setCash(c.player, cashOf(c.player) + paid);
  Json record = protocol::stampFields(now);
  record["cash"] = paid;
  stats["earnings"] = record;
  return Json{{"earnings", record}};
}

// The payload supplies only the zone offset and the asked amount; the moment itself comes from the
// server's clock. The offset matters because the streak is judged on the player's local stamp.
std::optional<Json> collectLoginBonus(ActionContext& c) {
  const auto sent = c.payload.find("loginBonus");
  if (sent == c.payload.end() || !sent->is_object()) return std::nullopt;
  const std::optional<std::int64_t> asked = cashAsked(*sent);
  const auto tz = sent->find("tz");
  if (!asked || tz == sent->end() || !tz->is_string()) return std::nullopt;
  const std::optional<int> offset = protocol::offsetMinutesOf(tz->get<std::string>());
  if (!offset) return std::nullopt;
  protocol::DayStamp now = protocol::stampAt(c.now, *offset);
  now.tz = protocol::offsetText(*offset);

  Json& stats = objectAt(c.player, "stats");
  std::optional<protocol::StreakRecord> last;
  if (stats.contains("loginBonus")) {
    if (const auto stamp = protocol::stampOf(stats["loginBonus"])) {
      const int streak =
          static_cast<int>(wholeField(stats["loginBonus"], "accumulation").value_or(1));
      last = protocol::StreakRecord{*stamp, streak};
    }
  }
  const Json* table = c.services.ruleTable("loginBonuses");
  // An empty table is refused here because the row lookup below needs at least one row.
  if (!table || !table->is_array() || table->empty()) return std::nullopt;
  const std::optional<int> streak =
      protocol::loginStreak(last, now, static_cast<int>(table->size()));
  if (!streak) return std::nullopt;
  // Streaks count from 1 and rows from 0, so a streak of 3 reads row 2.
  const Json& entry = (*table)[static_cast<std::size_t>(*streak - 1)];
  const std::int64_t due = entry.is_object() ? wholeField(entry, "cash").value_or(0) : 0;
  const std::int64_t paid = std::min(*asked, due);
  setCash(c.player, cashOf(c.player) + paid);
  // The day and the streak are booked even when the row gives no cash, so the streak goes on over
  // such a row.
  Json record = protocol::stampFields(now);
  record["cash"] = paid;
  record["accumulation"] = *streak;
  stats["loginBonus"] = record;
  // The reply carries the record under `earnings`, although it is stored under `loginBonus`.
  return Json{{"earnings", record}};
}

}  // namespace vostrel::server
