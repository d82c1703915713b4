/*
 * Builds per-hero records keyed by charId from the scene's heroes: rounded powers with levels and
 * a total, and skill use tables that blend stored figures with the attacks counted this battle.
 * The functions keep no state; stored tables arrive through a callback and results leave as values
 * or JSON. A table from a server reply must pass a strict shape test as a whole, while a stored
 * one is read entry by entry with 0 for gaps.
 */
#include "battle/control/team_power.hpp"

#include <cmath>

#include "battle/ai/ai_handoff.hpp"
#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

using platform::Json;

namespace {

// Entry j (from 1) of a stored table; 0 when the table or the entry is absent or no number.
double storedEntry(const Json& table, int pattern) {
  // Patterns count from 1, so pattern 0 wraps to the largest size_t and fails the bound test like
  // any index past the end.
  const auto index = static_cast<std::size_t>(pattern - 1);
  if (!table.is_array() || index >= table.size() || !table[index].is_number()) return 0;
  return table[index].get<double>();
}

}  // namespace

// Differs from std::round on negative halves: -2.5 gives -2 here, not -3.
long long roundHalfUp(double value) { return static_cast<long long>(std::floor(value + 0.5)); }

HeroPowerList getHeroPowerList(const std::vector<Character*>& heroes) {
  HeroPowerList list;
  for (const Character* hero : heroes) {
    if (!hero) continue;
    const long long power = roundHalfUp(calculationTotalPower(*hero));
    // A charId met twice keeps the later hero's entry, while the total counts both.
    list.byCharId[hero->state().charId] = {power, hero->getLevel().whole()};
    list.total += power;
  }
  return list;
}

Json toJson(const HeroPowerList& list) {
  Json out = Json::object();
  for (const auto& [charId, hero] : list.byCharId) {
    out[std::to_string(charId)] = {{"power", hero.power}, {"level", hero.level}};
  }
  out["total"] = list.total;
  return out;
}

Json getSmoothedSkillUseTable(const std::vector<Character*>& heroes,
                              const StoredSkillUseTable& storedTable) {
  Json smoothed = Json::object();
  for (const Character* hero : heroes) {
    if (!hero || hero->state().isGuest) continue;
    const int charId = hero->state().charId;
    const std::optional<Json> stored = storedTable(charId);
    // Only a hero without a record is skipped; one whose stored table is null goes on and starts
    // from zeros.
    if (!stored) continue;
    const std::map<int, int>& counts = hero->state().battleStats.skillUseTable;
    double total = 0;
    for (const auto& [pattern, count] : counts) total += count;
    Json list = Json::array();
    for (int pattern = 1; pattern <= kSkillPatterns; ++pattern) {
      const double old = storedEntry(*stored, pattern);
      const auto found = counts.find(pattern);
      const double current = found == counts.end() ? 0 : found->second;
      // With 50 stored and 3 of 10 attacks on this pattern, the result is 50 * 0.8 + 30 * 0.2 =
      // 46. Without attacks the share would divide by zero, so the old figure stands.
      list.push_back(total > 0 ? old * kSkillUseKeptWeight +
                                     current / total * kPercent * kSkillUseBattleWeight
                               : old);
    }
    smoothed[std::to_string(charId)] = std::move(list);
  }
  return smoothed;
}

bool isSkillUseTable(const Json& table) {
  if (!table.is_array() || table.size() != static_cast<std::size_t>(kSkillPatterns)) return false;
  for (const Json& value : table) {
    if (!value.is_number()) return false;
  }
  return true;
}

// A missing record, table or hero entry gives none silently; only an entry of the wrong shape is
// logged.
std::optional<Json> replySkillUseTable(const Json& replyRewards, int charId) {
  if (!replyRewards.is_object()) return std::nullopt;
  const auto tables = replyRewards.find("skillUseTable");
  if (tables == replyRewards.end() || !tables->is_object()) return std::nullopt;
  const std::string key = std::to_string(charId);
  const auto entry = tables->find(key);
  if (entry == tables->end()) return std::nullopt;
  if (!isSkillUseTable(*entry)) {
    platform::print("WARN", "skillUseTable entry is not a list of 17 numbers", key);
    return std::nullopt;
  }
  return *entry;
}

}  // namespace vostrel::battle
