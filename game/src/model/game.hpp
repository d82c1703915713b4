#pragma once
// The Game object: the one model every screen receives. It is made of parts, each built with
// what it uses, and answers for them under the names the screens call:
//   - navigation: scenes, overlays, pause and the still shot (nav/navigation.hpp);
//   - the screen in front: frames, seconds, pause, resume and keys (nav/screen_router.hpp);
//   - the player record: cash, agency, account, tutorials, characters (model/player_record.hpp);
//   - the game clock (model/game_clock.hpp).
// A later part (the save state, the settings, items, the agency, missions) joins the same way:
// its own files and tests, a record of what it uses in GameUses, a member here, and the
// forwarding of the methods screens call on the Game.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/character_record.hpp"
#include "model/game_clock.hpp"
#include "model/player_record.hpp"
#include "nav/navigation.hpp"
#include "nav/overlay_params.hpp"
#include "nav/screen_router.hpp"
#include "platform/events.hpp"
#include "platform/json.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/timer.hpp"
#include "services/server_client/synctime.hpp"

namespace vostrel {

using nav::SceneOptions;

// What the Game's parts are built from, part by part. Nothing of it is kept as such: each part
// keeps what it was given.
struct GameUses {
  nav::NavigationUses navigation;
  nav::ScreenRouterUses screens;
  PlayerRecordUses player;
  const pelkora::SyncClock& clock;  // the server-synchronised clock the game clock reads
  DevClockOptions devClock{};       // empty outside developer builds
};

class Game {
 public:
  explicit Game(GameUses uses);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- lifecycle ---
  // Takes the game down ahead of a reboot, the object itself kept until no screen can reach
  // it: the still shot goes, the frame and key listeners and the one-second timer end, and
  // all music stops.
  void destroy();
  void pause() { navigation_.pause(); }
  void unpause() { navigation_.unpause(); }
  bool isPaused() const { return navigation_.isPaused(); }

  // --- the screen in front ---
  void listen() { screens_.listen(); }
  void enterFrame(const platform::FrameEvent& event) { screens_.enterFrame(event); }
  void onSecond(const platform::TimerEvent& event) { screens_.onSecond(event); }
  void onPause() { screens_.onPause(); }
  void onUnpause(const std::string& eventType = "unpause") { screens_.onUnpause(eventType); }
  platform::Scene* getCurrentOverlay() const { return navigation_.getCurrentOverlay(); }

  // --- the player ---
  void setPlayer(platform::Json player) { player_.setPlayer(std::move(player)); }
  const platform::Json& player() const { return player_.player(); }
  double getCash() const { return player_.getCash(); }
  platform::Json getAgency() const { return player_.getAgency(); }
  std::optional<int> getSectionRank(std::string_view section) const {
    return player_.getSectionRank(section);
  }
  std::optional<double> getAgencyRankCost(int rank) const {
    return player_.getAgencyRankCost(rank);
  }
  std::pair<std::int64_t, std::string> getPlayerId() const { return player_.getPlayerId(); }
  std::string getProfileUrl(std::optional<std::int64_t> charId = std::nullopt) const {
    return player_.getProfileUrl(charId);
  }
  bool doOnceTutorial(const std::string& name) { return player_.doOnceTutorial(name); }
  bool isTutorialDone(std::string_view name) const { return player_.isTutorialDone(name); }
  CharacterRecord makeCharacter(int charId) const { return player_.makeCharacter(charId); }

  // --- time ---
  std::int64_t getTime() const { return clock_.getTime(); }

  // --- navigation ---
  platform::Scene* getCurrentScene() const { return navigation_.getCurrentScene(); }
  platform::Group* getCurrentView() const { return navigation_.getCurrentView(); }
  void gotoScene(const std::string& sceneName, SceneOptions options = {}) {
    navigation_.gotoScene(sceneName, std::move(options));
  }
  void showOverlay(const std::string& overlayName, OverlayOpener opener = {}, double time = 0) {
    navigation_.showOverlay(overlayName, std::move(opener), time);
  }
  void revealOverlay(const std::string& overlayName, OverlayOpener opener = {},
                     double time = nav::Navigation::kRevealMs) {
    navigation_.revealOverlay(overlayName, std::move(opener), time);
  }
  void hideOverlay(OverlayResult result = {}) { navigation_.hideOverlay(std::move(result)); }
  void fadeOverlay(OverlayResult result = {}) { navigation_.fadeOverlay(std::move(result)); }
  void changeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr) {
    navigation_.changeOverlay(overlayName, std::move(data));
  }
  void crossFadeOverlay(const std::string& overlayName, OverlayParamsRef data = nullptr) {
    navigation_.crossFadeOverlay(overlayName, std::move(data));
  }

  // --- the still shot ---
  platform::Group& prepareStillShot(double time = 0) { return navigation_.prepareStillShot(time); }
  void clearStillShot(std::function<void()> onComplete) {
    navigation_.clearStillShot(std::move(onComplete));
  }
  void refreshStillShot() { navigation_.refreshStillShot(); }
  platform::Group* stillShot() const { return navigation_.stillShot(); }

 private:
  dorvex::Audio& audio_;
  GameClock clock_;
  PlayerRecord player_;
  nav::Navigation navigation_;
  nav::ScreenRouter screens_;  // reads the navigation, so it goes first
};

}  // namespace vostrel
