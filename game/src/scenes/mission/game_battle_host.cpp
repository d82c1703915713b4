/*
 * Turns the battle's requests into calls on the Game, the audio and the toolkit's dialogs, and
 * their answers into the completions the battle passed in. The host covers scenes, server requests
 * and sound, while the dialogs drop or forward the toolkit's answer. The overlays all go through
 * open(), which reduces an overlay's result to its first value.
 */
#include "scenes/mission/game_battle_host.hpp"

#include <memory>
#include <utility>

#include "core/i18n.hpp"
#include "core/random.hpp"
#include "model/agency.hpp"

namespace vostrel::scenes {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr const char* kCounterGame = "missionCountergame";
constexpr const char* kBoostRoulette = "missionBoostRoulette";
constexpr const char* kMissionResult = "missionResult";
constexpr const char* kSettingsTop = "settingsTop";

// A result that is not an array, or is an empty one, gives a null value, so closing an overlay
// without a choice still produces an answer.
platform::Json firstValue(const OverlayResult& result) {
  return result.values.is_array() && !result.values.empty() ? result.values[0] : platform::Json();
}

}  // namespace

void GameBattleHost::setCurrentMission(const std::shared_ptr<vostrel::MissionScene>& scene) {
  // Writes into the slot that last shares with its other holders, so they see the new scene as
  // well. Without a slot only the Game is told.
  if (uses_.last) *uses_.last = scene;
  uses_.game.setCurrentMission(scene);
}

std::uint32_t GameBattleHost::battleSeed() {
  return seedFromTime(uses_.game.getTime() / kMsPerSecond);
}

battle::VisibleScreen GameBattleHost::screen() const {
  const platform::Bounds screen = uses_.runtime.screenBounds();
  return battle::VisibleScreen{.left = screen.xMin, .top = screen.yMin, .height = screen.height()};
}

void GameBattleHost::gotoScene(const std::string& name, const platform::Json& options) {
  SceneOptions scene;
  // Anything but an object, null included, becomes an empty object, so the scene's data is an
  // object in each case.
  scene.data = options.is_object() ? options : platform::Json::object();
  uses_.game.gotoScene(name, std::move(scene));
}

void GameBattleHost::requestServer(const std::string& service, const std::string& action,
                                   const platform::Json& payload, battle::ServerReply done) {
  uses_.game.requestServer(service, action, payload,
                           [done](const std::string& err, const platform::Json& result) {
                             done(err, result);
                           });
}

int GameBattleHost::trainingTeamSync() const {
  return getTrainingTeamSync(uses_.game.getAgencyRecord());
}

// The game's text table, which shows a key it lacks as it is.
std::string GameBattleHost::text(const std::string& key) const { return L(key); }

void GameBattleHost::loadBGM(const std::string& music) {
  if (!music.empty()) audio().loadBGM(music);
}
void GameBattleHost::playBGM(const std::string& music) {
  if (!music.empty()) audio().playBGM(music);
}
// An empty name does nothing here too; it does not mean stopping whatever is playing.
void GameBattleHost::stopBGM(const std::string& music) {
  if (!music.empty()) audio().stopBGM(music);
}

// The audio answers every cue's end, a silent one's on the next frame; a cue that found no
// channel says so at once, and its later silent end is not passed on.
void GameBattleHost::playCueToEnd(const std::string& cue, const platform::Json& options,
                                  BasicCompletion<bool> ended) {
  dorvex::CueOptions play;
  if (options.is_object()) {
    const auto number = [&options](const char* key, double fallback) {
      const auto it = options.find(key);
      // A missing or non-numeric option keeps the value CueOptions started with.
      return it != options.end() && it->is_number() ? it->get<double>() : fallback;
    };
    play.volume = number("volume", play.volume);
    play.pitch = number("pitch", play.pitch);
    const auto position = options.find("position");
    if (position != options.end() && position->is_array()) {
      // Stops at the shorter of the two lengths, and an entry that is not a number leaves its
      // coordinate as it was: [1, "a"] changes only the first.
      for (std::size_t at = 0; at < play.position.size() && at < position->size(); ++at) {
        if ((*position)[at].is_number()) play.position[at] = (*position)[at].get<double>();
      }
    }
  }
  // Shared on the heap because the cue can end long after this function has returned. Whichever
  // path swaps the flag to true first gives the answer, so ended runs at most once.
  auto answered = std::make_shared<bool>(false);
  play.onComplete = [answered, ended](platform::Channel, bool) {
    if (std::exchange(*answered, true)) return;
    ended(true);
  };
  // The order matters: when play succeeds, && stops before the flag is touched and the cue's end
  // can still answer. When it fails, the swap claims the answer, unless onComplete already ran
  // inside play.
  if (!audio().play(cue, std::move(play)) && !std::exchange(*answered, true)) ended(false);
}

void UiBattleDialogs::alert(const std::string& message, Completion dismissed) {
  ui_.alert(platform::Json(message), [dismissed](bool) { dismissed(); });
}

void UiBattleDialogs::confirm(const std::string& message, BasicCompletion<bool> answered) {
  ui_.confirm(platform::Json(message), [answered](bool yes) { answered(yes); });
}

void UiBattleDialogs::select(const std::string& message, const std::vector<std::string>& options,
                             BasicCompletion<int> picked) {
  ui_.select(platform::Json(message), options, [picked](int index) { picked(index); });
}

void GameBattleOverlays::open(const std::string& overlay, const platform::Json& params,
                              battle::OverlayAnswer done) {
  auto opener = std::make_shared<OverlayParams>();
  opener->data = params.is_object() ? params : platform::Json::object();
  opener->game = &game_;
  // done is captured by value, since the overlay closes after open() has returned.
  opener->onComplete = [done](const OverlayResult& result) { done(firstValue(result)); };
  game_.revealOverlay(overlay, opener);
}

void GameBattleOverlays::counterGame(const platform::Json& action, battle::OverlayAnswer done) {
  open(kCounterGame, platform::Json{{"action", action}}, std::move(done));
}

void GameBattleOverlays::boostRoulette(BasicCompletion<int> picked) {
  open(kBoostRoulette, platform::Json::object(), [picked](const platform::Json& kind) {
    // A roulette closed without a number picks 0.
    picked(kind.is_number() ? kind.get<int>() : 0);
  });
}

void GameBattleOverlays::settingsTop(Completion closed) {
  open(kSettingsTop, platform::Json{{"fromMission", true}},
       [closed](const platform::Json&) { closed(); });
}

void GameBattleOverlays::missionResult(const platform::Json& params, battle::OverlayAnswer closed) {
  open(kMissionResult, params, std::move(closed));
}

}  // namespace vostrel::scenes
