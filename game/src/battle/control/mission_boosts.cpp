/*
 * Collects boost kinds into flat lists, from the scene's JSON fields for a team and from the board
 * effects for a cell. A kind that several sources give is listed once for each of them, since
 * nothing removes duplicates.
 */
#include "battle/control/mission_boosts.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

void appendKinds(const Json& list, std::vector<int>& out) {
  if (!list.is_array()) return;
  for (const Json& kind : list) {
    // Entries that are not integers are dropped without a warning.
    if (kind.is_number_integer()) out.push_back(kind.get<int>());
  }
}

// The map's keys as numbers, ascending; `activeOnly` keeps those whose value is above 0.
std::vector<int> numericKeys(const Json& map, bool activeOnly) {
  std::vector<int> keys;
  if (!map.is_object()) return keys;
  for (const auto& [key, value] : map.items()) {
    int kind = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), kind);
    // The whole key must be a number: "12" and "-3" pass, while "12a" and an empty key are skipped
    // with a warning.
    if (error != std::errc() || end != key.data() + key.size()) {
      platform::print("WARN", "boost key is not a number", key);
      continue;
    }
    if (activeOnly && !(value.is_number() && value.get<double>() > 0)) continue;
    keys.push_back(kind);
  }
  // Sorted as numbers, because keys in text order would put "10" before "9".
  std::ranges::sort(keys);
  return keys;
}

}  // namespace

std::vector<int> missionBoostsFor(std::optional<int> team, const BoostSources& sources) {
  std::vector<int> out;
  // An empty `team` equals neither side, so it gets no won boosts and no leader boost.
  if (team == C::TEAM::HERO || team == C::TEAM::FRIENDLY) appendKinds(sources.missionBoosts, out);
  if (team == C::TEAM::HERO && sources.leaderBoost) out.push_back(*sources.leaderBoost);
  for (int kind = C::BOOSTS::KINDS::ATTACK; kind <= C::BOOSTS::KINDS::MAX; ++kind) {
    out.push_back(kind);
  }
  appendKinds(sources.stageBoosts, out);
  // A timed kind counts whatever its value is, while an active boost with 0 turns left is dropped.
  for (int kind : numericKeys(sources.timeBoosts, false)) out.push_back(kind);
  for (int kind : numericKeys(sources.boosts, true)) out.push_back(kind);
  return out;
}

std::vector<int> boardBoostsAt(const std::vector<BoardEffect*>& effects, Cell cell) {
  std::vector<int> out;
  for (const BoardEffect* effect : effects) {
    if (effect->effectsKind != C::BOARD_EFFECTS::KINDS::BOOST) continue;
    if (effect->i != cell.x || effect->j != cell.y) continue;
    const std::optional<int> kind = subKindCode(effect->subKind);
    if (!kind) continue;
    for (int n = 0; n < effect->num; ++n) out.push_back(*kind);
  }
  return out;
}

}  // namespace vostrel::battle
