/*
 * Works out the cash and login bonus due and books them once the server has answered. The check
 * methods read the clock, the tables and the records under `stats`, and hand back a stamp; the
 * caller passes that stamp on to the matching collect method. A successful answer replaces the
 * record under `stats`, which the next check counts from. The request callbacks hold `this`, so
 * the object must outlive its pending requests.
 */
#include "model/earnings.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kEarningsRecord = "earnings";
constexpr const char* kLoginBonusRecord = "loginBonus";
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr double kAgentShare = 0.5;  // every agent brings half its level's value

const Json& statsRecord(const Json& player, const char* field) {
  return util::member(util::member(player, "stats"), field);
}

}  // namespace

// Reads the local calendar time as if it were UTC and subtracts the real UTC minutes. This needs
// the default DayStamp to be the day of ms 0. At ms 0 in a zone five hours behind, the local time
// is 19:00 on the day before: -1440 + 1140 = -300.
int Earnings::utcOffsetMinutes(std::int64_t ms) const {
  const CalendarTime local = uses_.localTime(ms);
  DayStamp localDate;
  localDate.year = local.year;
  localDate.month = local.month;
  localDate.day = local.day;
  const std::int64_t localMinutes = protocol::daysBetween(DayStamp{}, localDate) * kMinutesPerDay +
                                    local.hour * kMinutesPerHour + local.minute;
  std::int64_t utcMinutes = ms / kMsPerMinute;
  // Division truncates toward zero, so a time before ms 0 needs this step down: -1 ms lies in
  // minute -1, not 0.
  if (ms % kMsPerMinute < 0) --utcMinutes;
  return static_cast<int>(localMinutes - utcMinutes);
}

// Level 1 reads entry 0. A level outside the table, or an entry that is no number, earns 0 instead
// of failing. The result keeps its fraction: an entry of 25 gives 12.5.
double Earnings::calculateCharacterEarnings(const CharacterBase& base) const {
  const Json table = uses_.table(kEarningsTable);
  const int level = uses_.levelOf(base);
  if (!table.is_array() || level < 1 || static_cast<std::size_t>(level) > table.size())
    return 0;
  const Json& value = table[static_cast<std::size_t>(level - 1)];
  return value.is_number() ? value.get<double>() * kAgentShare : 0;
}

std::int64_t Earnings::calculateTotalEarnings() const {
  std::vector<int> levels;
  for (const auto& [id, base] : uses_.agents()) levels.push_back(uses_.levelOf(base));
  return protocol::dailyEarnings(levels, uses_.table(kEarningsTable), uses_.radarRank());
}

EarningsDue Earnings::checkEarnings() const {
  const DayStamp now = protocol::stampAt(uses_.now());
  if (!uses_.earningsOpen()) return {0, now};
  const std::optional<DayStamp> last =
      protocol::stampOf(statsRecord(uses_.player.player(), kEarningsRecord));
  // Without a record the first collection pays one hour.
  const int hours = last ? protocol::earningHours(*last, now) : 1;
  return {protocol::earningsFor(calculateTotalEarnings(), hours), now};
}

void Earnings::storeRecord(const char* field, const Json& record) {
  uses_.player.edit([&](Json& player) {
    // Indexing creates a missing `stats` as null, and the check below turns that, or any other
    // non-object, into an empty object. Other records in an existing object stay as they are.
    Json& stats = player["stats"];
    if (!stats.is_object()) stats = Json::object();
    stats[field] = record;
  });
}

void Earnings::collectEarnings(std::int64_t earnings, const DayStamp& stamp, Done onComplete) {
  Json sent = protocol::stampFields(stamp);
  sent["cash"] = earnings;
  uses_.request("user", "collectEarnings", Json{{"earnings", sent}},
                [this, earnings, onComplete = std::move(onComplete)](const std::string& err,
                                                                     const Json& result) {
                  const Json& record = util::member(result, kEarningsRecord);
                  // A reply without a record counts as a failure even when `err` is empty; the
                  // caller then gets "error", and neither cash nor record changes.
                  if (!err.empty() || !record.is_object()) {
                    if (onComplete) onComplete(err.empty() ? "error" : err);
                    return;
                  }
                  // The server pays the lesser of what was asked and what it reckons due.
                  const Json& paid = util::member(record, "cash");
                  // Asked 500 and paid 450 books 450, while a reply of 600 still books 500.
                  // Without a number the full amount asked is booked. Cash and record are both in
                  // place before onComplete runs.
                  uses_.player.addCash(
                      paid.is_number() ? std::min(earnings, paid.get<std::int64_t>()) : earnings);
                  storeRecord(kEarningsRecord, record);
                  if (onComplete) onComplete("");
                });
}

std::optional<Json> Earnings::getLoginBonus() const {
  const Json& record = statsRecord(uses_.player.player(), kLoginBonusRecord);
  if (!record.is_object()) return std::nullopt;
  return record;
}

Json Earnings::getLoginBonusTable() const { return uses_.table(kLoginBonusTable); }

LoginBonusDue Earnings::checkLoginBonus() const {
  const std::int64_t ms = uses_.now();
  // The offset is taken at the same `ms` as the stamp, so the date and its `tz` text agree even
  // around a clock change.
  const int offset = utcOffsetMinutes(ms);
  DayStamp now = protocol::stampAt(ms, offset);
  now.tz = protocol::offsetText(offset);
  std::optional<protocol::StreakRecord> last;
  if (const std::optional<Json> record = getLoginBonus()) {
    // A record without a readable date leaves `last` empty, as if no bonus had been collected. A
    // readable one without a numeric streak counts as a streak of 1.
    if (const std::optional<DayStamp> stamp = protocol::stampOf(*record)) {
      const Json& streak = util::member(*record, "accumulation");
      last = protocol::StreakRecord{*stamp, streak.is_number() ? streak.get<int>() : 1};
    }
  }
  const Json table = getLoginBonusTable();
  const int days = table.is_array() ? static_cast<int>(table.size()) : 0;
  LoginBonusDue due{.bonus = std::nullopt, .streak = last ? last->accumulation : 1, .stamp = now};
  const std::optional<int> streak = protocol::loginStreak(last, now, days);
  // Also covers a missing or empty table, where `days` is 0 and there is no entry to index. The
  // caller then still gets the stored streak, or 1, with no bonus.
  if (!streak || *streak > days) return due;
  due.streak = *streak;
  due.bonus = table[static_cast<std::size_t>(*streak - 1)];
  return due;
}

void Earnings::collectLoginBonus(const Json& bonus, int streak, const DayStamp& stamp,
                                 Done onComplete) {
  Json sent = protocol::stampFields(stamp);
  sent["cash"] = util::member(bonus, "cash");
  sent["accumulation"] = streak;
  uses_.request("user", "collectLoginBonus", Json{{"loginBonus", sent}},
                [this, onComplete = std::move(onComplete)](const std::string& err,
                                                           const Json& result) {
                  const Json& record = util::member(result, kEarningsRecord);
                  if (!err.empty() || !record.is_object()) {
                    if (onComplete) onComplete(err.empty() ? "error" : err);
                    return;
                  }
                  storeRecord(kLoginBonusRecord, record);
                  if (onComplete) onComplete("");
                });
}

}  // namespace vostrel
