// The band's fill from a weather record, its slide into view and the ticker's scroll.
#include <algorithm>
#include <string>

#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "scenes/home_map/home_readings.hpp"
#include "scenes/home_map/weather_band.hpp"

namespace vostrel::scenes::home {
namespace {

using platform::Property;

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;
constexpr double kSlideMs = 500;
constexpr double kTickerScrollMs = 25000;
constexpr double kTickerEndShare = 0.6;  // of its width, past the left edge
constexpr const char* kNoReading = "--";

platform::Color whiteAt(double alpha) {
  return platform::Color{1, 1, 1, std::clamp(alpha, 0.0, 1.0)};
}

}  // namespace

// Needs shown.temp to be set, as it is dereferenced unchecked here and in fillPrecipitation;
// showWeather tests it before calling either.
void WeatherBand::fillTemperatures(const WeatherNow& shown, bool celsius) {
  const TemperatureReading& t = *shown.temp;
  labels_.at("temp")->setText(degreesText(shownDegrees(t.temp, celsius)));
  labels_.at("low")->setText(degreesText(shownDegrees(t.min, celsius)));
  labels_.at("high")->setText(degreesText(shownDegrees(t.max, celsius)));
}

void WeatherBand::fillPrecipitation(const WeatherNow& shown) {
  const Precipitation p = precipitationOf(shown.rain, shown.snow, shown.temp->temp);
  const std::string id = p.snow ? "snow" : "umbrella";
  // The icon is rebuilt only when the kind changes. newPrecipitationIcon stores the new id in
  // precipitationId_, so the next fill with the same kind reuses the image.
  if (id != precipitationId_) {
    platform::Image& icon = newPrecipitationIcon(id);
    umbrella_->removeSelf();
    umbrella_ = &icon;
  }
  // Set on each fill, because a freshly made icon comes without this blend mode and tint.
  umbrella_->blendMode = platform::BlendMode::Add;
  umbrella_->setFillColor(whiteAt(p.iconAlpha));
  platform::Text& label = *labels_.at("precipitation");
  label.setText(p.text);
  label.setFillColor(whiteAt(p.labelAlpha));
}

void WeatherBand::fillSunBar(const WeatherNow& shown, const WeatherNow& nextDay) {
  // Both marks are hidden first, so a change from day to night leaves just the one chosen below.
  sun_->isVisible = false;
  star_->isVisible = false;
  // Against the present time of day, whichever day is shown.
  const CalendarTime local = uses_.game.getTimeAsTable();
  // Whole minutes only: 14:30 gives 14 * 3600 + 30 * 60 = 52200 seconds.
  const double now = local.hour * kSecondsPerHour + local.minute * kSecondsPerMinute;
  const SunBar bar = sunBarOf(now, shown.sunrise, shown.sunset, nextDay.sunrise);
  labels_.at("sunrise")->setText(hourMinuteText(bar.leftSeconds));
  labels_.at("sunset")->setText(hourMinuteText(bar.rightSeconds));
  platform::Image& mark = bar.night ? *star_ : *sun_;
  // Measured from the left tick, the origin of the sun bar's group: a fraction of 0.5 puts the
  // mark at 29.5.
  mark.x = bar.fraction * kSunBarSpan;
  mark.isVisible = true;
}

void WeatherBand::fillWind(const WeatherNow& shown, bool celsius) {
  // A record without wind leaves the three labels below as they were.
  if (!shown.wind) return;
  const WindReading& wind = *shown.wind;
  labels_.at("windSpeed")->setText(windSpeedText(wind.speed, celsius));
  // A bearing of exactly 0 is how a report says it has no direction.
  const bool hasDirection = wind.direction && wind.deg != 0;
  labels_.at("windDirection")->setText(hasDirection ? L(*wind.direction) : kNoReading);
  labels_.at("windIntensity")->setText(wind.intensity ? L(*wind.intensity) : kNoReading);
}

void WeatherBand::slideIn() {
  platform::Tweens& tweens = uses_.screen.runtime().tweens();
  for (const platform::TweenHandle move : {bandMove_, iconBarMove_}) {
    // Each showWeather comes through here, so a slide may still be under way; two tweens on the
    // same Y would pull against each other.
    if (tweens.running(move)) tweens.cancel(move);
  }
  const platform::TweenOptions slide{.time = kSlideMs, .easing = platform::easing::inOutSine};
  bandMove_ = uses_.screen.tweenTo(*band_, {{Property::Y, screen_.yMin}}, slide);
  iconBarMove_ = uses_.screen.tweenTo(uses_.iconBar, {{Property::Y, uses_.iconBarRestY}}, slide);
}

void WeatherBand::scrollTicker() {
  platform::Tweens& tweens = uses_.screen.runtime().tweens();
  if (tweens.running(tickerScroll_)) tweens.cancel(tickerScroll_);
  platform::Text& ticker = *labels_.at("ticker");
  ticker.x = screen_.width() / 2 + kTickerStartBeyond;
  // The time is fixed, so longer news moves faster. On a screen 320 wide with tickerWidth_ = 600,
  // the text's left end goes from 170 to -(320 + 360) = -680, which is 850 points in 25 seconds.
  const double end = -(screen_.width() + kTickerEndShare * tickerWidth_);
  tickerScroll_ = uses_.screen.tweenTo(ticker, {{Property::X, end}},
                                       {.time = kTickerScrollMs, .iterations = 0});
}

}  // namespace vostrel::scenes::home
