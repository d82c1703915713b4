#include "scenes/home_map/weather_band.hpp"

#include "core/colors.hpp"
#include "platform/log.hpp"
#include "scenes/home_map/home_readings.hpp"

namespace vostrel::scenes::home {
namespace {

constexpr double kDimAlpha = 0.5;
constexpr const char* kTyperCue = "playTyper";

}  // namespace

void WeatherBand::showWeather(std::optional<std::int64_t> timeMs) {
  if (timeMs) time_ = timeMs;
  if (!time_) {
    uses_.state.navReady = true;
    return;
  }
  if (!bandAlive_.alive()) return;

  labels_.at("location")->setText(locationLine(uses_.game.getLastGeoPosition()));
  const bool celsius = inCelsius();
  labels_.at("unit")->setText(celsius ? "C" : "F");
  labels_.at("windUnit")->setText(celsius ? "km/h" : "mph");

  // Copies: the weather model shares its memoised readings.
  WeatherNow shown = uses_.game.weather().getWeather(static_cast<double>(*time_)).weather;
  WeatherNow nextDay =
      uses_.game.weather().getWeather(static_cast<double>(*time_ + kMsPerDay)).weather;
  // The offset now, daylight saving included, so the sun's times read on the local clock
  // the sun bar measures against.
  const auto offset = static_cast<double>(localUtcOffsetSeconds(uses_.game.getTime()));
  for (WeatherNow* day : {&shown, &nextDay}) {
    day->sunrise += offset;
    day->sunset += offset;
  }
  // Without temperatures no report is stored yet: the labels keep what they showed.
  if (shown.temp) {
    fillTemperatures(shown, celsius);
    fillPrecipitation(shown);
    fillSunBar(shown, nextDay);
    fillWind(shown, celsius);
  }

  slideIn();
  scrollTicker();
  uses_.state.weatherIsDone = true;
  uses_.state.navReady = true;
}

bool WeatherBand::checkWeather() {
  const int hour = uses_.game.getTimeAsTable().hour;
  if (lastWeatherHour_ == hour) return false;
  uses_.state.weatherIsDone = false;
  platform::print("INFO", "menu", "update weather hourly");
  lastWeatherHour_ = hour;
  showWeather(uses_.game.getTime());
  return true;
}

void WeatherBand::setClock(const std::string& text) {
  if (!bandAlive_.alive()) return;
  labels_.at("clock")->setText(text);
}

platform::Text* WeatherBand::label(std::string_view name) const {
  const auto it = labels_.find(name);
  return it == labels_.end() || !bandAlive_.alive() ? nullptr : it->second;
}

bool WeatherBand::inCelsius() const {
  const platform::Json setting = uses_.game.getSetting("celsius", true);
  return !(setting.is_boolean() && !setting.get<bool>());
}

// Any phase of a touch on another cell than the selected one picks it; the touch is consumed
// either way, so the same cell asks for nothing and makes no sound.
bool WeatherBand::touchDay(int k) {
  if (k == selected_ || !bandAlive_.alive()) return true;
  uses_.ui.services().audio.play(kTyperCue);
  lightDay(k);
  showWeather(days_[static_cast<std::size_t>(k)].timeMs);
  return true;
}

void WeatherBand::lightDay(int k) {
  selected_ = k;
  const platform::Color white = platform::Color::white();
  for (DayCell& day : days_) {
    day.cell->alpha = kDimAlpha;
    day.label->setFillColor(white);
    day.moon->setFillColor(white);
  }
  DayCell& chosen = days_[static_cast<std::size_t>(k)];
  chosen.cell->alpha = 1;
  platform::Text& today = *labels_.at("today");
  if (k == 0) {
    const platform::Color yellow = hexColor(colors::yellow);
    chosen.label->setFillColor(yellow);
    chosen.moon->setFillColor(yellow);
    today.setFillColor(yellow);
    today.alpha = 1;
  } else {
    today.setFillColor(white);
    today.alpha = kDimAlpha;
  }
}

void WeatherBand::switchUnit() {
  if (!bandAlive_.alive()) return;
  uses_.game.setSetting("celsius", !inCelsius());
  showWeather();
}

}  // namespace vostrel::scenes::home
