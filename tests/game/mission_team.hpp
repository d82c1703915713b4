#pragma once
// What a test lays a shipped mission out with: the team the player would bring (the file's
// forced leader and guest in the first slots, as the team screen puts them, then the first
// heroes up to the team size), the game's own set-up over the shipped tables, and the check that
// the battle takes the set-up's state.
#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "battle/control/mission_intake.hpp"
#include "core/random.hpp"
#include "model/character_base.hpp"
#include "model/mission_setup.hpp"
#include "platform/json.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {

inline MissionTeam teamOfHeroes(const std::vector<int>& heroes) {
  MissionTeam team;
  for (const int hero : heroes) {
    CharacterBase agent;
    agent.charId = hero;
    team.push_back(agent);
  }
  return team;
}

inline MissionTeam missionTeamFor(const platform::Json& file) {
  std::vector<int> heroes;
  for (const char* forced : {"leader", "guest"}) {
    const auto it = file.find(forced);
    if (it != file.end() && it->is_object()) heroes.push_back(it->value("charId", 0));
  }
  for (const int hero : {10, 20, 30, 40, 50, 60}) {
    if (std::ranges::find(heroes, hero) == heroes.end()) heroes.push_back(hero);
  }
  const int size = std::clamp(file.value("teamSize", 4), 1, static_cast<int>(heroes.size()));
  heroes.resize(static_cast<std::size_t>(size));
  return teamOfHeroes(heroes);
}

// The set-up as a first start sees it: nothing cleared, no stored weather or team sync.
inline MissionSetup shippedMissionSetup(ShippedData& data) {
  return MissionSetup{{.missionFile = [&data](const std::string& name) { return data.get(name); },
                       .localize = [](const std::string& key) { return key; },
                       .isCleared = [](std::string_view) { return false; },
                       .weatherSpec = [](const platform::Json&) { return platform::Json::object(); },
                       .teamSync = [] { return 0; },
                       .referenceTable = [&data](std::string_view table) { return data.get(table); }}};
}

// What the battle reads of the state the set-up gives for `sid`, or what refused it.
inline std::variant<battle::MissionIntake, std::string> layOutMission(const MissionSetup& setup,
                                                                     const std::string& sid,
                                                                     const MissionTeam& team,
                                                                     Random& rules) {
  const MissionResult state = setup.setupMission(platform::Json{{"sid", sid}}, team, rules);
  if (const std::string* fault = std::get_if<std::string>(&state)) return *fault;
  battle::IntakeResult intake = battle::processMissionState(
      std::get<platform::Json>(state), platform::Json(), battle::IntakeContext{});
  if (const battle::SetupError* fault = std::get_if<battle::SetupError>(&intake))
    return fault->field + ": " + fault->message;
  return std::get<battle::MissionIntake>(std::move(intake));
}

}  // namespace vostrel::testing
