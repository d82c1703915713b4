#pragma once
// The credits, the scene "credits": the rows of the credits table roll up the screen over the
// tilting map backdrop, then the game's logo rises from below, swells away and the scene returns
// to the home map. Agents' silhouettes fly through it every few seconds from the entry on. A tap
// at any moment clicks and leaves for the home map at once; once the scene is on its way out
// nothing more of it happens.
#include <memory>
#include <optional>
#include <string_view>

#include "core/random.hpp"
#include "fx/effects.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "nav/tilt.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/display/group.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/signal.hpp"
#include "scenes/map_backdrop.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kCreditsScene = "credits";

struct CreditsUses {
  ui::Ui& ui;
  fx::Effects& effects;  // the old film
  Random& cosmetic;      // the silhouettes' heights
  platform::device::AccelerometerService& accelerometer;
  bool simulator = false;  // the build info's isSimulator()
};

class CreditsScene final : public nav::SceneScreen {
 public:
  static constexpr double kFilterAlpha = 0.3;

  explicit CreditsScene(CreditsUses uses) : uses_(uses) {}

  void onPause() override;
  void onUnpause() override;

  // --- for the tests ---
  platform::Group* map() const { return backdrop_ ? &backdrop_->map() : nullptr; }
  platform::Group* roll() const { return roll_.get(); }
  platform::Group* logo() const { return logo_.get(); }
  platform::Group* silhouettes() const { return silhouettes_.get(); }
  bool rollEnded() const { return rollEnded_; }
  // On its way to the home map (a tap, or the end of the logo).
  bool leaving() const { return leaving_; }

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;
  void destroyScene() override;

 private:
  bool touched(const platform::TouchEvent& event);
  void tilted(const platform::device::AccelerometerEvent& event);
  void rollPassed();
  void cutIn();
  // To the home map, once; false when the scene has left or is already leaving.
  bool leave();
  void stopListening();

  CreditsUses uses_;
  std::unique_ptr<MapBackdrop> backdrop_;
  std::optional<nav::Tilt> tilt_;
  platform::Ref<platform::Group> silhouettes_;
  platform::Ref<platform::Group> roll_;
  platform::Ref<platform::Group> logo_;
  std::optional<platform::ListenerId> touchListener_;
  bool rollEnded_ = false;
  bool leaving_ = false;
};

void registerCreditsScene(nav::ScreenRegistry& registry, const CreditsUses& uses);

}  // namespace vostrel::scenes
