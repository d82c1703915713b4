/*
 * Decides from the units, the wave and the mission's objectives whether a battle goes on, is won
 * or is lost, and works out the wave counter's text and the cycle entry of a wave.
 * shouldMissionFinish looks for lost heroes first, then walks the objectives in order and asks
 * objectiveComplete about each. Nothing is kept between calls, so callers ask again whenever units
 * or the wave change.
 */
#include "battle/control/end_rules.hpp"

#include <algorithm>

#include "battle/units/character.hpp"

namespace vostrel::battle {
namespace {

namespace M = C::MISSION;

bool standing(const Character& unit) { return !unit.isKO(); }

// Neutral units and wave units do not hold up a victory, and null entries are skipped.
bool anyEnemyStanding(const std::vector<Character*>& characters) {
  return std::any_of(characters.begin(), characters.end(), [](const Character* u) {
    return u && standing(*u) && !u->isNeutral() && !u->isWave() && u->isEnemy();
  });
}

// Guests are real heroes too: only a team of illusions and fallen heroes has lost.
bool anyRealHeroStanding(const std::vector<Character*>& characters) {
  return std::any_of(characters.begin(), characters.end(),
                     [](const Character* u) { return u && u->isRealHero() && standing(*u); });
}

// A leader who is not in the list does not count as fallen, nor does a knocked-out one with the
// Immortal status.
bool leaderFallen(int leaderCharId, const std::vector<Character*>& characters) {
  return std::any_of(characters.begin(), characters.end(), [&](const Character* u) {
    return u && u->isRealHero() && u->state().charId == leaderCharId && !standing(*u) &&
           !u->is(Status::Immortal);
  });
}

bool objectiveComplete(const Objective& objective, int wave, int waveLast, bool isWaveTurn,
                       const std::vector<Character*>& characters) {
  switch (objective.type) {
    case M::NORMAL:
    case M::RUSH:
      return !isWaveTurn && wave >= waveLast && !anyEnemyStanding(characters);
    case M::SURVIVAL: {
      // With 3 waves, wave 4 completes at once even while enemies stand; wave 3 needs its enemies
      // down and must not be in the wave's own turn.
      const int waves = objective.waves.value_or(0);
      if (wave > waves) return true;
      return !isWaveTurn && wave == waves && !anyEnemyStanding(characters);
    }
    default:
      return false;  // a puzzle ends only by a trigger or by a failure rule
  }
}

}  // namespace

std::vector<Objective> objectivesFromJson(const platform::Json& list) {
  std::vector<Objective> out;
  if (!list.is_array()) return out;
  for (const platform::Json& entry : list) {
    if (!entry.is_object()) continue;
    Objective objective;
    // A missing or non-integer type leaves the objective NORMAL.
    if (const auto t = entry.find("type"); t != entry.end() && t->is_number_integer()) {
      objective.type = t->get<int>();
    }
    if (const auto w = entry.find("waves"); w != entry.end() && w->is_number_integer()) {
      objective.waves = w->get<int>();
    }
    out.push_back(objective);
  }
  return out;
}

std::optional<MissionFinish> shouldMissionFinish(const EndRules& rules, int wave,
                                                 const std::vector<Character*>& characters,
                                                 bool isWaveTurn) {
  constexpr MissionFinish kFailure{false, true};
  constexpr MissionFinish kComplete{true, false};
  // The hero losses come before the forced flags, so a trigger's victory cannot save a battle
  // whose heroes are lost.
  if (rules.leaderCharId && leaderFallen(*rules.leaderCharId, characters)) return kFailure;
  if (!anyRealHeroStanding(characters)) return kFailure;
  // A mission without objectives still ends by its triggers' victory or failure.
  if (rules.objectives.empty()) {
    if (rules.forcedComplete) return kComplete;
    if (rules.forcedFailure) return kFailure;
  }
  // The first objective that is complete or failed settles the battle. Completion is tested first,
  // so forcedComplete wins over forcedFailure.
  for (const Objective& objective : rules.objectives) {
    bool complete = objectiveComplete(objective, wave, rules.waveLast, isWaveTurn, characters);
    if (rules.forcedComplete) complete = true;
    if (complete) return kComplete;
    bool failure = objective.type == M::RUSH && wave > objective.waves.value_or(0);
    if (rules.forcedFailure) failure = true;
    if (failure) return kFailure;
  }
  return std::nullopt;
}

std::string waveLabel(int wave, int waveListLength, const std::vector<Objective>& objectives) {
  const int total = !objectives.empty() && objectives.front().waves ? *objectives.front().waves
                                                                    : waveListLength;
  // A mission that lists no waves and names none has only its set-up's: no counter to show.
  if (total < 1) return {};
  const std::string label = "Wave: " + std::to_string(wave) + "/" + std::to_string(total);
  // The mark follows the list, not the total: with 5 objective waves and 3 listed, wave 3 reads
  // "Wave: 3/5 [MAX]".
  if (wave < waveListLength) return label;
  return total == 1 ? std::string() : label + " [MAX]";
}

int cycleEntry(int wave, int cycleLength) {
  const int n = wave - (cycleLength - 1);
  // C++ keeps the sign in %, hence the second modulo: wave 3 in a cycle of 5 gives n = -1, floored
  // to 4, so entry 5.
  const int floored = ((n % cycleLength) + cycleLength) % cycleLength;
  return floored + 1;
}

}  // namespace vostrel::battle
