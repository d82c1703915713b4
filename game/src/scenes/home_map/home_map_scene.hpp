#pragma once
// The home map, the scene "menu": the hub between battles. A city map under a turning corner
// spinner and a cross mark, particles rising over it, the weather band at the top, three
// mission bars ("Assignments", "Duvi Daru", a locked "CO-OP Play") and the icon bar with the
// cash, the boosts and the entries to the market, the challenges, the V-Radar, the H.Q., the
// mail and the settings. A control acts only while the hub is ready and the weather has been
// shown; the labels are refreshed each second and after every overlay. The background follows
// the device's tilt while no overlay covers it. On its own, frame by frame, the hub runs its
// chain: logins, queued tasks, first-time steps and what is offered on arrival.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fx/effects.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "nav/full_screen_overlay.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "nav/tilt.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/particles/particles.hpp"
#include "platform/scenes/scene.hpp"
#include "scenes/home_map/home_chain.hpp"
#include "scenes/home_map/hub_state.hpp"
#include "scenes/home_map/weather_band.hpp"
#include "text/kit.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kMenuScene = "menu";

// The build info's switches the hub reads, resolved once (the developer ones are off outside
// developer builds).
struct HomeMapSwitches {
  bool showItems = true;         // the market opens the shop
  bool devMenu = false;          // the debug menu's "D" button
  bool skipAchievement = false;  // the challenges are shut
  bool devRadar = false;         // the V-Radar is open whatever the missions say
  bool devTextCheck = false;     // the radar shows the quotes one by one
};

struct HomeMapUses {
  ui::Ui& ui;
  fx::Effects& effects;                          // the story bits
  typeloom::BitmapTextKit* kit = nullptr;        // the story bits' tap marker; none: they close
  platform::Particles* particles = nullptr;      // none: no particles
  nav::DebugMenuCtrl& debugMenu;
  platform::device::AccelerometerService& accelerometer;
  bool simulator = false;                        // the build info's isSimulator()
  HomeMapSwitches switches{};
  std::function<void()> initStore{};             // after a login the hub itself sent
  nav::CollectorHooks collector{};               // the full collection on entry
  // The quotes text table's keys in its order, for devTextCheck; none: no quotes.
  std::function<std::vector<std::string>()> quoteKeys{};
};

class HomeMapScene final : public nav::SceneScreen {
 public:
  explicit HomeMapScene(HomeMapUses uses);
  ~HomeMapScene() override;

  // Each second, at creation and after an overlay: cash, clock, market, radar and boosts.
  void updateUI();
  void updateBoosts();
  void activateRadar();
  // Slides the mission bars in, once per visit.
  void openMenu();
  // "newsToday"; once it closes the news counts as seen today, then onComplete.
  void openNews(std::function<void()> onComplete = {});
  // The weather band's fill (for the time shown last without one).
  void showWeather(std::optional<std::int64_t> timeMs = std::nullopt);
  // Reveals "menuShipment" and calls onComplete when it closes. Nothing calls it.
  void playRoulette(std::function<void()> onComplete);

  void enterFrame(const platform::FrameEvent& event) override;
  void onSecond(const platform::TimerEvent& event) override;
  void onPause() override;
  void onUnpause() override;

  // --- for the tests ---
  home::HubState& state() { return state_; }
  home::WeatherBand* band() const { return band_.get(); }
  home::HomeChain* chain() const { return chain_.get(); }
  // The named control's touch area ("story", "duviDaru", "coop", "boosts", "market",
  // "challenges", "radar", "base", "mail", "settings") or the parts the tests look at
  // ("background", "cross", "spinner", "iconBar", "cash", "mailBadge", "radarGlow",
  // "radarSweep", "boost-attack", ...); null for another name or once gone.
  platform::DisplayObject* part(std::string_view name) const;

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;
  // After an overlay over the hub has closed: the labels and the weather again, which makes the
  // hub ready (the end of every step that opened one).
  void onOverlayClosed(const std::string& overlayName) override;

 private:
  struct Parts;

  void buildControls(const platform::Bounds& screen);
  void tilted(const platform::device::AccelerometerEvent& event);
  home::OfferUses looks();
  platform::Point arrowPoint(home::ArrowTarget target) const;
  // The overlay `name` opened over the hub with that record (none: without one).
  void open(const std::string& name, std::optional<platform::Json> record = std::nullopt);
  void tellStory(int charId, const std::string& key);
  void tapStory();
  void tapMarket();
  void tapChallenges();
  void tapRadar();
  void nextQuote();

  HomeMapUses uses_;
  home::HubState state_;
  bool fromTop_ = false;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<home::HomeChain> chain_;
  std::unique_ptr<home::WeatherBand> band_;
  std::optional<nav::Tilt> tilt_;
  bool debugMenuStarted_ = false;
};

void registerHomeMapScene(nav::ScreenRegistry& registry, const HomeMapUses& uses);

}  // namespace vostrel::scenes
