#include "dev/dev_battle_host.hpp"

#include <utility>

#include "battle/control/mission_scene.hpp"
#include "core/defines_progress.hpp"
#include "platform/log.hpp"

namespace vostrel::dev {

battle::VisibleScreen DevBattleHost::screen() const {
  const platform::Bounds screen = uses_.runtime.screenBounds();
  return battle::VisibleScreen{.left = screen.xMin, .top = screen.yMin, .height = screen.height()};
}

bool DevBattleHost::isMissionCleared(const std::string& sid) const {
  return sid == C::MISSIONS::TUTORIAL_1;
}

// The scene the battle asked for is where the game would go next; the watched battle ends here.
void DevBattleHost::gotoScene(const std::string& name, const platform::Json&) {
  if (ended_) return;
  ended_ = true;
  platform::print("INFO", "dev battle", "asked for the scene", name);
  if (uses_.ended) uses_.ended(outcome());
}

// No game server: the ending is taken as booked, with no rewards of the server's own.
void DevBattleHost::requestServer(const std::string& service, const std::string& action,
                                  const platform::Json&, battle::ServerReply done) {
  platform::print("INFO", "dev battle", "answered", service, action, "here");
  done("", platform::Json{{"rewards", platform::Json::object()}});
}

void DevBattleHost::loadBGM(const std::string& music) {
  if (!music.empty()) uses_.audio.loadBGM(music);
}
void DevBattleHost::playBGM(const std::string& music) {
  if (!music.empty()) uses_.audio.playBGM(music);
}
void DevBattleHost::stopBGM(const std::string& music) {
  if (!music.empty()) uses_.audio.stopBGM(music);
}

std::optional<battle::MissionOutcome> DevBattleHost::outcome() const {
  const auto scene = std::dynamic_pointer_cast<battle::MissionScene>(current_);
  return scene ? scene->turnLoop().outcome() : std::nullopt;
}

}  // namespace vostrel::dev
