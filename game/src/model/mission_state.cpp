/*
 * Keeps the battle's state, its committed rewards and the found tape in the kept save fields.
 * setMissionState rebuilds the state's team, boosts and hero tokens before storing it. The rewards
 * live inside that state, so clearing it drops them too, while the tape has a field of its own.
 * Clearing and committing call save() themselves; the two setters do not.
 */
#include "model/mission_state.hpp"

#include <utility>

#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Anything that is no record counts as no state.
bool isEmptyState(const Json& state) {
  return state.is_null() || (state.is_object() && state.empty()) || !state.is_object();
}

}  // namespace

void MissionStateHolder::setMissionState(Json state, const std::optional<MissionTeam>& team) {
  if (isEmptyState(state)) {
    uses_.kept.set(SaveField::MissionState, std::move(state));
    return;
  }
  // A given team is taken even when it is empty; the player's own steps in only when none was
  // given and the state names none. The state's team has to be read here, before it is overwritten
  // below.
  MissionTeam members = team ? *team : teamOfState(state);
  if (!team && members.empty() && uses_.currentTeam) members = uses_.currentTeam();
  MissionTeam filled;
  for (const std::optional<CharacterBase>& member : members)
    if (member && member->charId > 0) filled.push_back(member);
  state["team"] = teamBases(filled);
  state["boosts"] = Json::object();
  Json& mission = state["mission"];
  if (!mission.is_object()) mission = Json::object();
  if (!mission.contains("tokens") || !mission["tokens"].is_object())
    mission["tokens"] = Json::object();
  mission["tokens"]["characters"] = prepareTeamForMission(filled);
  uses_.kept.set(SaveField::MissionState, std::move(state));
}

const Json& MissionStateHolder::getMissionState() const {
  return uses_.kept.get(SaveField::MissionState);
}

bool MissionStateHolder::hasMissionState() const { return !isEmptyState(getMissionState()); }

void MissionStateHolder::clearMissionState() {
  uses_.kept.set(SaveField::MissionState, Json());
  uses_.save();
}

void MissionStateHolder::commitMissionRewards(const Json& rewards) {
  if (hasMissionState()) {
    // The kept field is read through a const reference, so the change is made on a copy that then
    // replaces it whole.
    Json state = getMissionState();
    if (rewards.is_null()) state.erase("earnedRewards");
    else state["earnedRewards"] = rewards;
    uses_.kept.set(SaveField::MissionState, std::move(state));
  }
  uses_.save();
}

Json MissionStateHolder::getMissionRewards() const {
  if (!hasMissionState()) return Json();
  const Json& state = getMissionState();
  const auto it = state.find("earnedRewards");
  if (it == state.end() || it->is_null()) return Json();
  return util::keysToNumbers(*it);
}

void MissionStateHolder::setFoundSecretTape(Json reward) {
  uses_.kept.set(SaveField::FoundTape, std::move(reward));
}

const Json& MissionStateHolder::getFoundSecretTape() const {
  return uses_.kept.get(SaveField::FoundTape);
}

}  // namespace vostrel
