#pragma once
// The home map's weather band on a bare screen, over the Game's navigation on the stepped
// clock (a frame a millisecond). The band's Game has its clock fixed at the moment a test
// starts it and the save state the test restores (the weather report, the last position, the
// news, the settings); the screen holds the hub's two flags and an icon bar that waits below
// the bottom edge as the hub's does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/home_map/hub_state.hpp"
#include "scenes/home_map/weather_band.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

inline constexpr const char* kBandScene = "bandProbe";
inline constexpr double kBandIconBarRestAbove = 35;  // the icon bar's resting place, from the bottom
inline constexpr double kBandIconBarLower = 96;      // and how much lower it starts

inline constexpr double kBandZeroCelsius = 273.15;

// A daily entry of the report from midnight UTC of `dayMs`: the day's temperature in °C and
// its low and high two degrees either side, rain and snow in mm, wind in mph from `bearing`.
inline platform::Json bandDailyEntry(std::int64_t dayMs, double celsius, double rain = 0,
                                 double snow = 0, double mph = 10, double bearing = 90) {
  return {{"dt", dayMs},
          {"temp", {{"day", celsius + kBandZeroCelsius}, {"min", celsius - 2 + kBandZeroCelsius},
                    {"max", celsius + 2 + kBandZeroCelsius}}},
          {"rain", rain},
          {"snow", snow},
          {"speed", mph},
          {"deg", bearing}};
}
// A report of these daily entries and no place of its own, so the sun rises at 6:00 UTC and
// sets at 18:00.
inline platform::Json bandReport(const platform::Json& entries) {
  return {{"summary", {{"list", entries}}}};
}
inline platform::Json bandWeatherSave(const platform::Json& entries) {
  return {{"weather", bandReport(entries)}};
}

class BandProbeScene final : public nav::SceneScreen {
 public:
  explicit BandProbeScene(ui::Ui& ui) : ui_(ui) {}

  scenes::home::HubState state;
  platform::Group* iconBar = nullptr;
  double iconBarRestY = 0;
  std::unique_ptr<scenes::home::WeatherBand> band;

 protected:
  void createScene(const platform::SceneParams&) override {
    const platform::Bounds screen = runtime().screenBounds();
    iconBarRestY = screen.yMax - kBandIconBarRestAbove;
    iconBar = &view().add<platform::Group>();
    iconBar->y = iconBarRestY + kBandIconBarLower;
    band = std::make_unique<scenes::home::WeatherBand>(
        scenes::home::WeatherBandUses{.screen = *this,
                                      .game = *game(),
                                      .ui = ui_,
                                      .state = state,
                                      .parent = view(),
                                      .iconBar = *iconBar,
                                      .iconBarRestY = iconBarRestY});
  }

 private:
  ui::Ui& ui_;
};

class WeatherBandFixture : public GameNavigationFixture {
 protected:
  static constexpr std::int64_t kDayMs = 86'400'000;
  static constexpr double kSlidMs = 600;  // the band's 500 ms slide, and a little

  WeatherBandFixture() {
    scenes.registerScene(kBandScene, [this] { return std::make_unique<BandProbeScene>(ui); });
    audio.init();
  }
  // The band's screen leaves while its Game is still here.
  ~WeatherBandFixture() override {
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // The band built on a Game whose clock stands at `nowMs`, with `save` restored.
  BandProbeScene& start(std::int64_t nowMs, const platform::Json& save = platform::Json::object()) {
    if (probe()) {  // a test's earlier case
      scenes.removeAllScenes();
      rt.stepFrames(2);
    }
    GameUses uses = gameUses(noTables);
    uses.devClock = {.devTimeMs = nowMs};
    home = std::make_unique<Game>(uses);
    home->restoreSaveState(save);
    scenes.goTo(kBandScene, {.transition = platform::Transition::None,
                             .params = {.context = home.get()}});
    for (int frame = 0; frame < kOpenFrames && !probe(); ++frame) rt.stepFrames();
    if (!probe()) throw std::runtime_error("the band's screen did not open");
    audio.clear();
    return *probe();
  }

  BandProbeScene* probe() const { return dynamic_cast<BandProbeScene*>(scenes.currentScene()); }
  scenes::home::WeatherBand& band() const {
    BandProbeScene* shown = probe();
    if (!shown || !shown->band) throw std::runtime_error("no weather band on screen");
    return *shown->band;
  }
  // The band filled for the Game's time now, slid in and settled.
  void showNow() {
    band().showWeather(home->getTime());
    run(kSlidMs);
  }
  std::string text(std::string_view label) const {
    const platform::Text* shown = band().label(label);
    if (!shown) throw std::runtime_error("no label " + std::string(label));
    return shown->text();
  }

  // The label of day cell k.
  std::string dayText(int k) const {
    const platform::Group& cell = band().dayCell(k);
    const auto* label = cell.numChildren() > 0 ? dynamic_cast<const platform::Text*>(&cell.child(0))
                                               : nullptr;
    return label ? label->text() : std::string();
  }

  // A finger down on the middle of what the object covers, and up again a frame later.
  void tap(const platform::DisplayObject& object) {
    const platform::Point at = object.contentBounds().centre();
    rt.injectTouch(kFinger, platform::TouchPhase::Began, at.x, at.y);
    rt.stepFrames();
    rt.injectTouch(kFinger, platform::TouchPhase::Ended, at.x, at.y);
    rt.stepFrames();
  }

  static constexpr int kOpenFrames = 100;
  static constexpr platform::TouchId kFinger = 1;

  std::unique_ptr<Game> home;
};

}  // namespace vostrel::testing
