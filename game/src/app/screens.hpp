#pragma once
// Every screen of the game, registered for one game session, and what the screens use besides
// the Game.
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "core/ab_test.hpp"
#include "core/storage.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/settings/settings_social.hpp"
#include "overlays/stubs/vungle_overlay.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/device/camera.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/qr_scanner.hpp"
#include "platform/files.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/particles/particles.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "scenes/home_map/home_map_scene.hpp"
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
  pelkora::Client& client;
  nav::DebugMenuCtrl& debugMenu;                        // the title and the home map start it
  platform::device::AccelerometerService& accelerometer;  // the home map's tilt
  bool simulator = false;                               // the build info's isSimulator()
  std::string versionText{};                            // the build info's, as the title shows it
  std::function<void()> initStore{};  // the home map starts the device's store with it
  bool developerBuild = false;        // the build info's: the battle alerts where others log
  platform::Particles* particles = nullptr;  // the battle's weather, the home map's; none: none
  scenes::DevBattleSwitches devBattle{};
  // The battle's switches as they stand at each battle and counter game; none: devBattle.
  std::function<scenes::DevBattleSwitches()> devBattleNow{};
  bool devLoginBonus = false;  // the build info's: every agent greets on the login bonus
  scenes::MissionStandIns missionStandIns{};  // a developer's watched battle; none: the game's
  typeloom::BitmapTextKit* kit = nullptr;     // the story bits; none: they close at once
  nav::CollectorHooks collector{};            // stopped and run by the busiest overlays
  scenes::HomeMapSwitches home{};             // the build info's, resolved for the home map
  std::function<std::vector<std::string>()> quoteKeys{};  // the home map's devTextCheck
  // Game Settings': the build info's supported languages and social pages, and the storage
  // the chosen language goes to; the secret code's A/B-test values.
  std::vector<std::string> languages{};
  overlays::SocialPages socialPages{};
  Storage* storage = nullptr;
  const AbTest* abTest = nullptr;
  // The video-ad test window's: the platform's ad facility and the window's app id setting.
  overlays::VungleUses vungle{};
  platform::device::QrScanner* qrScanner = nullptr;  // the ally search's
  platform::device::CameraService* camera = nullptr;    // the radar's camera view
  platform::device::CompassService* compass = nullptr;  // the radar's camera view
  const platform::Folders* folders = nullptr;        // the own QR picture's temporary file
};

// Registers every scene and overlay; the factories keep `overlays`, which names the session's
// Game and the particle system, and what `services` lends them.
void registerScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                     const ScreenServices& services);

}  // namespace vostrel::app
