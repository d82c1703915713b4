#pragma once
// The title scene "top", the first screen of every run: the logo over the zooming map, the
// build's version, the player's agent id and the maker's and support links. Without an
// account it makes one and schedules the reminders; with one it logs in; a failure asks again
// at each OK. Once connected, a returning player with a deep link or a notification waiting
// goes straight on to the home map; everyone else gets the start button, to the intro film for
// a new player and to the home map otherwise, and the social-login icon while no profile is
// bound. The logo and the map follow the device's tilt while the title is unpaused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fx/effects.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "nav/tilt.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/json.hpp"
#include "platform/particles/particles.hpp"
#include "platform/scenes/scene.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

namespace title {
class TitlePicture;
class StartButton;
class SocialButton;
}  // namespace title

inline constexpr std::string_view kTopScene = "top";
inline constexpr const char* kTitleMusic = "title";

// What the title uses besides the Game it is opened with.
struct TitleUses {
  ui::Ui& ui;
  fx::Effects& effects;
  platform::Particles* particles = nullptr;  // none: no hearts and no beams
  nav::DebugMenuCtrl& debugMenu;
  platform::device::AccelerometerService& accelerometer;
  bool simulator = false;            // the build info's isSimulator()
  bool devMenu = false;              // developer builds with the debug menu's switch
  std::string version{};             // the build's, as texts show it ("3.7")
};

class TopScene final : public nav::SceneScreen {
 public:
  static constexpr const char* kAccountTrouble =
      "ERROR: cant create account at this moment, please try again";
  static constexpr const char* kLoginTrouble = "Can't login at this moment, please try again";

  explicit TopScene(TitleUses uses);
  ~TopScene() override;

  void onPause() override;
  void onUnpause() override;

  // --- for the tests; each null before it is shown and once the title has gone ---
  title::TitlePicture* picture() const { return picture_.get(); }
  title::StartButton* startButton() const { return startButton_.get(); }
  title::SocialButton* socialButton() const { return socialButton_.get(); }

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;

 private:
  void createAccount();
  void accountMade(const std::string& err);
  void loginAccount();
  void loggedIn(const std::string& err);
  void connectedCallback();
  void showStartButton();
  void showFacebook();
  void gotoNext();
  void leave(const std::string& scene, platform::Json data);
  void stopMusic();
  void tilted(const platform::device::AccelerometerEvent& event);

  TitleUses uses_;
  std::int64_t playerId_ = 0;
  std::string playerUuid_;
  std::unique_ptr<title::TitlePicture> picture_;
  std::unique_ptr<title::StartButton> startButton_;
  std::unique_ptr<title::SocialButton> socialButton_;
  std::optional<nav::Tilt> tilt_;
  bool debugMenuStarted_ = false;
  bool musicStopped_ = false;
};

void registerTopScene(nav::ScreenRegistry& registry, const TitleUses& uses);

}  // namespace vostrel::scenes
