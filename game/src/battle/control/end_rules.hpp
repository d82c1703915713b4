#pragma once
// When a battle is over, by the mission's objectives; the wave counter of the start and
// next-wave banners; and which cycle entry brings the tokens of a wave the mission does not
// list. Pure rules over the units and the mission's record.
#include <optional>
#include <string>
#include <vector>

#include "core/defines_core.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

struct Objective {
  int type = C::MISSION::NORMAL;  // C::MISSION
  std::optional<int> waves;       // required with RUSH and SURVIVAL
};

// What the end rules read of the mission besides the units and the wave.
struct EndRules {
  std::vector<Objective> objectives;
  int waveLast = 0;                  // the number of waves the mission lists
  std::optional<int> leaderCharId;   // a hero the mission requires
  bool forcedComplete = false;       // set by a trigger's victory
  bool forcedFailure = false;        // set by a trigger's failure
};

// The mission file's objectives; entries that are no record are passed over.
std::vector<Objective> objectivesFromJson(const platform::Json& list);

struct MissionFinish {
  bool isComplete = false;
  bool isFailure = false;
  bool operator==(const MissionFinish&) const = default;
};

// Nothing while the battle goes on. `characters`: every unit of the scene, fallen ones
// included. Callers fail the mission when isFailure is set, else complete it.
std::optional<MissionFinish> shouldMissionFinish(const EndRules& rules, int wave,
                                                 const std::vector<Character*>& characters,
                                                 bool isWaveTurn);

// "Wave: 2/3", with " [MAX]" from the last listed wave on; empty at the last wave of a
// one-wave mission and for a mission that counts no waves. The total is the first objective's
// `waves` when set, else the list's length.
std::string waveLabel(int wave, int waveListLength, const std::vector<Objective>& objectives);

// The cycle entry (from 1) that brings wave `wave` when the mission lists fewer waves, for a
// cycle of `cycleLength` entries (> 0): ((wave - (L - 1)) mod L) + 1, with the modulo floored so
// that an early wave of a long cycle still names an entry.
int cycleEntry(int wave, int cycleLength);

}  // namespace vostrel::battle
