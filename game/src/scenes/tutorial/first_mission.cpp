/*
 * Repacks the stored team into the form setupMission takes, and folds the two error fields of a
 * position answer into one yes or no.
 */
#include "scenes/tutorial/first_mission.hpp"

#include <cstdint>

#include "core/defines_progress.hpp"
#include "core/random.hpp"
#include "platform/json.hpp"

namespace vostrel::scenes::tutorial {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;

}  // namespace

std::optional<std::string> setupFirstMission(Game& game) {
  MissionTeam team;
  for (const TeamSlot& slot : game.getTeam()) {
    // An empty slot is passed on as nullopt, not skipped, so the heroes after it keep their slot
    // positions.
    team.push_back(slot ? std::optional(characterToBase(*slot)) : std::nullopt);
  }
  Random rules(seedFromTime(game.getTime() / kMsPerSecond));
  return game.setupMission(platform::Json{{"sid", std::string(C::MISSIONS::TUTORIAL_1)},
                                          {"key", std::string(kFirstMissionKey)}},
                           team, rules);
}

bool positionFailed(const GeoAnswer& answer) {
  return answer.gpsError != 0 || !answer.requestError.empty();
}

}  // namespace vostrel::scenes::tutorial
