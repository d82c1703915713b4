#pragma once
// The battle's set-up read from the mission state: the scene's fields and the list of tokens
// to place, in order. The mission file stays a JSON record (fields the battle does not know
// travel on to the server); the fields read here are checked, and a malformed one gives a
// set-up error naming it instead of a half-built battle.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/grid_geometry.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// What the set-up asks of the game beyond the mission state.
struct IntakeContext {
  bool developerBuild = false;
  // Whether the player has cleared the mission (before this battle); none: nothing cleared.
  std::function<bool(const std::string& sid)> isCleared{};
  int trainingTeamSync = 0;
  // The text table; without one a key is shown as it is.
  std::function<std::string(const std::string& key)> text{};
};

// A token of the set-up list. `hero` marks the team's heroes, so a slot can follow its hero
// when the hero's id is replaced; `glowAt` is the list index of a boost's glow, which takes
// the boost's id as its `linkedId`.
struct SetupToken {
  platform::Json spec;
  bool hero = false;
  std::optional<std::size_t> glowAt{};
};

// Numeric trigger keys are numbers again; others stay text.
using TriggerKey = std::variant<int, std::string>;

struct MissionIntake {
  std::string sid, key, missionName, ghostAgentName, ambientMusic;
  platform::Json mission;
  bool isDebugTest = false;
  bool canQuit = false;
  bool cleared = false;
  bool isPvP = false;
  int terrainWidth = 0, terrainHeight = 0;
  int danger = 0;
  platform::Json team;  // slots in order; every non-empty one carries `id`
  platform::Json boosts;
  int turn = 0;
  platform::Json orderState;
  int wave = 1;
  int waveLast = 0;
  platform::Json waves, cycle;
  int teamSync = 0;
  platform::Json missionBoosts, timeBoosts, stageBoosts;
  platform::Json location, turfInfo, turfPoints;
  int backgroundId = 0;
  platform::Json backgroundExtra;
  platform::Json weatherSpec;
  platform::Json startArea, enemyStartArea, objectives;
  platform::Json storyScripts;
  std::map<TriggerKey, platform::Json> triggers;
  platform::Json rewards, firstClearReward, perfectClearReward;
  platform::Json playLog;
  std::vector<SetupToken> tokens;  // the wave token first
};

// A field the set-up cannot work with, and why.
struct SetupError {
  std::string field;
  std::string message;
  bool operator==(const SetupError&) const = default;
};

using IntakeResult = std::variant<MissionIntake, SetupError>;

// `rewards` is the record committed before a restart, or null.
IntakeResult processMissionState(const platform::Json& state, const platform::Json& rewards,
                                 const IntakeContext& context);

// The four start cells of an area kind ("side", "center", "corner") or an explicit list of
// {column, row} (as [i, j] or {"i", "j"}); the rival list falls back to the right edge.
std::vector<Cell> startPositions(const platform::Json& area);
std::vector<Cell> enemyStartPositions(const platform::Json& area);

// The wave token's spec: the hidden unit whose turns bring the waves.
platform::Json waveTokenSpec();

}  // namespace vostrel::battle
