#pragma once
// Turning a mission entry into the state a battle is built from: the entry completed from its
// mission file, the day's conditions, the player's team as hero tokens, and every weighted
// choice of the file resolved with draws from the rules stream, so that one seed and the same
// inputs always give the same state. A file that fails the mission checks is refused.
//
// The state is plain data, saved with the game; its team holds the agents' bases, which the
// battle builds its records from.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/random.hpp"
#include "model/character_base.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct MissionSetupUses {
  // The mission file of that name ("missions." + sid), null when there is none.
  std::function<platform::Json(const std::string& name)> missionFile;
  std::function<std::string(const std::string& key)> localize;
  std::function<bool(std::string_view sid)> isCleared;
  // The battle weather spec for a weather input (null: real weather).
  std::function<platform::Json(const platform::Json& input)> weatherSpec;
  std::function<int()> teamSync;  // the training section's team sync at the start
  // A game-data table the tokens' references are looked up in ("characters", "ai"), null when
  // missing; without it references go unchecked.
  std::function<platform::Json(std::string_view table)> referenceTable{};
  bool devBuild = false;          // debug test missions keep their flag
};

// A team slot: an agent's base, or an empty slot.
using MissionTeam = std::vector<std::optional<CharacterBase>>;

// What set-up adds to the entry besides its fields: the place, turf points and boosts when the
// entry and its file have none.
struct MissionExtra {
  platform::Json location;
  platform::Json turfPoints;
  platform::Json timeBoosts;
};

// The outcome of a step that may refuse: the value, or the error the caller reports.
using MissionResult = std::variant<platform::Json, std::string>;

class MissionSetup {
 public:
  explicit MissionSetup(MissionSetupUses uses) : uses_(std::move(uses)) {}

  // A completed deep copy: the mission file under `mission`, `realWeather` and `new`.
  MissionResult extendMissionData(const platform::Json& entry) const;
  // The state of a battle of this entry, its draws taken from `rules` in file order.
  MissionResult setupMission(const platform::Json& entry, const MissionTeam& team, Random& rules,
                             const MissionExtra& extra = {}) const;

 private:
  // The file's first fault, references included.
  std::optional<std::string> check(const platform::Json& file) const;

  MissionSetupUses uses_;
};

// Each filled slot as a hero token (its base with id = the slot from 1, the hero team, player
// 1, its status effects or none, its guest flag); an empty slot as an empty record.
platform::Json prepareTeamForMission(const MissionTeam& team);
// The filled slots in order, as stored in a state's `team`.
platform::Json teamBases(const MissionTeam& team);
// A state's `team` read back; a member that does not read as a base is left out.
MissionTeam teamOfState(const platform::Json& state);

// Resolves the weighted choices of a mission file's tokens in place: effects, placed tokens,
// their drops, the wave list, each wave, then each wave's entries with their drops. Answers
// the warnings ("the wave list drew nothing").
std::vector<std::string> resolveMissionTokens(platform::Json& tokens, Random& rules);

}  // namespace vostrel
