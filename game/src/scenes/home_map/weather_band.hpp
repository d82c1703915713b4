#pragma once
// The home map's top band: the clock, the dial of five days with their moons, the place, the
// temperatures, the sun's progress, the wind, rain or snow, and the news ticker. It is built 110
// points above the top edge and slides in with the icon bar at the first showWeather; a tap on
// a day cell shows that day, a tap on the unit letter switches Celsius and Fahrenheit. Neither
// waits for the hub to be ready.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_manager.hpp"
#include "model/game.hpp"
#include "model/weather.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"
#include "scenes/home_map/hub_state.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::home {

struct WeatherBandUses {
  nav::SceneScreen& screen;  // owns the band's tweens and timers for the visit
  Game& game;
  ui::Ui& ui;
  HubState& state;
  platform::Group& parent;   // the band is added on top of its children
  platform::Group& iconBar;  // slid to its resting place with the band
  double iconBarRestY = 0;
};

class WeatherBand {
 public:
  static constexpr double kHiddenAbove = 110;  // the band's start above the top edge
  static constexpr double kAlpha = 0.8;
  static constexpr int kDays = 5;
  static constexpr double kDaySpacing = 40;
  static constexpr double kSunBarSpan = 59;  // between the sun bar's two ticks

  explicit WeatherBand(WeatherBandUses uses);
  WeatherBand(const WeatherBand&) = delete;
  WeatherBand& operator=(const WeatherBand&) = delete;

  // Fills the band for `timeMs`, or for the time shown last; with neither, only makes the hub
  // ready. Sets weatherIsDone and navReady.
  void showWeather(std::optional<std::int64_t> timeMs = std::nullopt);
  // Re-shows the band once per local hour; true when it did. Nothing calls it.
  bool checkWeather();
  // The clock label, set by the hub each second.
  void setClock(const std::string& text);

  // --- for the tests ---
  platform::Group& group() const { return *band_; }
  // The cell of day k (0 = today) and the one selected.
  platform::Group& dayCell(int k) const { return *days_[static_cast<std::size_t>(k)].cell; }
  int selectedDay() const { return selected_; }
  platform::DisplayObject& unitLetter() const { return *unit_; }
  std::optional<std::int64_t> shownTime() const { return time_; }
  // The label reading each value: "clock", "location", "unit", "temp", "low", "high",
  // "sunrise", "sunset", "windSpeed", "windUnit", "windDirection", "windIntensity",
  // "precipitation", "ticker", "today"; null for another name.
  platform::Text* label(std::string_view name) const;
  platform::Image* sunMark() const { return sun_; }
  platform::Image* starMark() const { return star_; }
  platform::Image* precipitationIcon() const { return umbrella_; }
  platform::Image* moon(int k) const { return days_[static_cast<std::size_t>(k)].moon; }

 private:
  static constexpr double kTickerStartBeyond = 10;  // right of the screen's right edge

  struct DayCell {
    platform::Group* cell = nullptr;
    platform::Text* label = nullptr;
    platform::Image* moon = nullptr;
    std::int64_t timeMs = 0;
  };

  // --- building (weather_band_looks.cpp) ---
  void buildClockAndDial();
  void buildDayCell(int k, std::int64_t nowMs, bool southern);
  void buildTemperatures();
  void buildSunBar();
  void buildWindAndPrecipitation();
  void buildTicker();
  platform::Text& addLabel(std::string_view name, platform::Group& into, std::string text,
                           double fontSize, double x, double y, double anchorX = 0.5);
  platform::Image& newPrecipitationIcon(std::string_view id);

  // --- filling (weather_band_fill.cpp) ---
  void fillTemperatures(const WeatherNow& shown, bool celsius);
  void fillPrecipitation(const WeatherNow& shown);
  void fillSunBar(const WeatherNow& shown, const WeatherNow& nextDay);
  void fillWind(const WeatherNow& shown, bool celsius);
  void slideIn();
  void scrollTicker();

  // --- the dial and the unit switch ---
  bool inCelsius() const;  // the setting, Celsius unless it says otherwise
  bool touchDay(int k);
  void lightDay(int k);
  void switchUnit();

  WeatherBandUses uses_;
  platform::Bounds screen_;
  platform::Group* band_ = nullptr;
  platform::Watch bandAlive_;
  std::vector<DayCell> days_;
  int selected_ = 0;
  platform::DisplayObject* unit_ = nullptr;
  std::map<std::string, platform::Text*, std::less<>> labels_;
  platform::Group* sunBar_ = nullptr;
  platform::Image* sun_ = nullptr;
  platform::Image* star_ = nullptr;
  platform::Group* precipitation_ = nullptr;
  platform::Image* umbrella_ = nullptr;
  std::string precipitationId_;
  double tickerWidth_ = 0;
  std::optional<std::int64_t> time_;
  std::optional<int> lastWeatherHour_;
  platform::TweenHandle bandMove_, iconBarMove_, tickerScroll_;
  platform::Lifetime alive_;  // the band's listeners end with this object
};

}  // namespace vostrel::scenes::home
