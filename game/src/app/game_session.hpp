#pragma once
// What one application start builds and a reboot destroys: the Game and the registry of the
// screens made for it. The screens' factories capture the Game, so they go with it: uninstall()
// takes them out of the scene manager, and the next start registers every screen again.
#include <functional>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "model/game.hpp"
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/particles/particles.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "scenes/mission/mission.hpp"
#include "services/server_client/client.hpp"
#include "ui/ui.hpp"

namespace vostrel::app {

// What the screens use besides the Game; the root lends it for the whole process.
struct ScreenServices {
  ui::Ui& ui;
  fx::Effects& effects;
  assets::AssetManager& assets;
  Random& random;  // the cosmetic stream
  platform::KeyboardFocus& keyboardFocus;
  platform::device::UrlOpener& urls;
  const pelkora::Client& client;
  std::function<void()> initStore{};  // the title starts the device's store with it
  bool developerBuild = false;        // the build info's: the battle alerts where others log
  platform::Particles* particles = nullptr;  // the battle's weather; none: no weather shown
  scenes::DevBattleSwitches devBattle{};
  scenes::MissionStandIns missionStandIns{};  // a developer's watched battle; none: the game's
  typeloom::BitmapTextKit* kit = nullptr;     // the battle's story bits; none: they close at once
  nav::CollectorHooks collector{};            // stopped and run by the busiest overlays
};

class GameSession {
 public:
  // Builds the Game, registers every screen and installs them into the scene manager.
  GameSession(GameUses uses, const ScreenServices& screens, platform::SceneManager& scenes);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Takes this session's screens out of the scene manager, so that none is made for a game
  // that is gone.
  void uninstall();

  Game& game() { return game_; }
  const nav::ScreenRegistry& screens() const { return screens_; }

 private:
  platform::SceneManager& scenes_;
  Game game_;
  nav::ScreenRegistry screens_;
};

}  // namespace vostrel::app
