// The band's construction: every label, mark and strip in its place, showing the placeholders
// until the first fill. Positions are from the band's origin, the middle of the top edge.
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/weather_rules.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/filter.hpp"
#include "scenes/home_map/home_readings.hpp"
#include "scenes/home_map/weather_band.hpp"

namespace vostrel::scenes::home {
namespace {

using assets::AssetClass;
using platform::BlendMode;

constexpr double kStripHeight = 60;
constexpr double kSmallFont = 10;
constexpr double kClockY = 6;
constexpr double kClockAlpha = 0.8;

// The dial: the "Today" label over the first cell, then the cells with label and moon.
constexpr double kFirstDayFromLeft = 17;
constexpr double kTodayY = 11;
constexpr double kDayY = 21;
constexpr double kDayFont = 8;
constexpr double kMoonBelowLabel = 15;
constexpr double kMoonSize = 25;
constexpr double kMoonAlpha = 0.8;
// weather_band.cpp has a constant of the same name and value for lightDay; if they differ, the
// unselected cells change brightness at the first touch.
constexpr double kDimAlpha = 0.5;
constexpr double kSouthernTurn = 180;

constexpr double kLocationFromLeft = 5;
constexpr double kLocationY = 54;
constexpr double kLocationNarrower = 10;

// The temperatures, just right of the middle.
constexpr double kBigFont = 30;
constexpr double kTempRight = -2;  // the reading's right end
constexpr double kTempY = 28;
constexpr double kDegreeX = 3, kDegreeY = 14;
constexpr double kUnitX = 14;
constexpr double kRangeFont = 14;
constexpr double kRangeMarkX = 29, kRangeX = 33;
constexpr double kHighY = 18, kLowY = 38;
constexpr double kMarkFont = 10;
constexpr double kMarkRise = 5;  // the marks sit high beside their readings

// The sun bar between its two ticks; the labels under the ticks.
constexpr double kSunBarLeft = 77;
constexpr double kSunBarY = 24;
constexpr double kTickHalf = 6;
constexpr double kSunLabelFont = 12;
constexpr double kSunLabelBelow = 17;
constexpr double kMarkSize = 25;

// The wind, right-aligned, and the precipitation at the right edge.
constexpr double kWindFromRight = 40;
constexpr double kWindTitleY = 8, kWindSpeedY = 19, kWindUnitY = 29, kWindDirectionY = 39,
                 kWindIntensityY = 49;
constexpr double kWindTitleFont = 7, kWindSpeedFont = 10, kWindUnitFont = 8,
                 kWindDirectionFont = 10, kWindIntensityFont = 8;
constexpr double kPrecipitationFromRight = 22;
constexpr double kPrecipitationIconY = 22;
constexpr double kPrecipitationIconSize = 42;
constexpr double kPrecipitationLabelY = 46;
constexpr double kPrecipitationFont = 12;

// The news ticker under the strip.
constexpr double kTickerY = kStripHeight + 6;
constexpr double kTickerHeight = 12;
constexpr double kTickerShadeAlpha = 0.8;
constexpr double kTickerFont = 12;
constexpr double kTickerPerByte = 6;
constexpr double kTickerPadding = 6;
constexpr double kTickerBarHeight = 2;

constexpr const char* kPlaceholderClock = "--:--   [--:-- UTC]";
constexpr const char* kNoReading = "--";
constexpr const char* kNoWind = "---";
constexpr const char* kNoTime = "--:--";
constexpr const char* kNoPrecipitation = "00%";

platform::Color yellowAt(double alpha = 1) { return hexColor(colors::yellow, alpha); }

}  // namespace

// Adds the band's group first, since every build step hangs its parts on band_, then the black
// strip, so that what follows is drawn over it. The labels must all exist before the first
// showWeather, which looks them up with at() and would throw on a missing name.
WeatherBand::WeatherBand(WeatherBandUses uses)
    : uses_(uses), screen_(uses_.screen.runtime().screenBounds()) {
  band_ = &uses_.parent.add<platform::Group>();
  band_->name = "weatherBand";
  band_->alpha = kAlpha;
  band_->x = screen_.centre().x;
  // Only slideIn moves the band down from here, to yMin.
  band_->y = screen_.yMin - kHiddenAbove;
  // The object holds plain pointers into the group, so showWeather, setClock, touchDay and the
  // others ask this watch before using them.
  bandAlive_ = band_->lifetime().watch();

  auto& strip = uses_.ui.services().assets.newImageRect(*band_, AssetClass::Menu, "hbarBlack",
                                                        screen_.width(), kStripHeight);
  // Images are placed by their centre, so this makes the strip cover 0 to 60 below the band's
  // origin.
  strip.y = kStripHeight / 2;
  buildClockAndDial();
  addLabel("location", *band_, placeholderLocationLine(), kSmallFont,
           -screen_.width() / 2 + kLocationFromLeft, kLocationY, 0)
      .setWrapWidth(screen_.width() - kLocationNarrower);
  buildTemperatures();
  buildSunBar();
  buildWindAndPrecipitation();
  buildTicker();
}

// Makes a text in `into`, which owns it, and files its pointer in labels_ under `name`. A name
// used twice would leave only the later label reachable. The reference returned lets the caller
// set colour, alpha or wrapping.
platform::Text& WeatherBand::addLabel(std::string_view name, platform::Group& into,
                                      std::string text, double fontSize, double x, double y,
                                      double anchorX) {
  // The alignment follows the anchor, so wrapped lines keep to the same side as the label: 0 is
  // left, 0.5 centre, 1 right.
  auto& label = into.add<platform::Text>(platform::TextOptions{
      .text = std::move(text),
      .font = std::string(fonts().calculator),
      .fontSize = fontSize,
      .align = anchorX < 0.5 ? platform::TextAlign::Left
                             : (anchorX > 0.5 ? platform::TextAlign::Right
                                              : platform::TextAlign::Center)});
  label.anchorX = anchorX;
  label.x = x;
  label.y = y;
  label.name = std::string(name);
  labels_[std::string(name)] = &label;
  return label;
}

void WeatherBand::buildClockAndDial() {
  auto& clock = addLabel("clock", *band_, L(kPlaceholderClock), kSmallFont, 0, kClockY);
  clock.alpha = kClockAlpha;

  const double firstX = -screen_.width() / 2 + kFirstDayFromLeft;
  auto& today = addLabel("today", *band_, L("Today"), kSmallFont, firstX, kTodayY);
  today.setFillColor(yellowAt());

  // Read once for all the cells, so that the five dates follow one another even if midnight passes
  // during the build.
  const std::int64_t nowMs = uses_.game.getTime();
  const GeoPosition place = uses_.game.getLastGeoPosition();
  // An unknown latitude counts as northern.
  const bool southern = place.lat && *place.lat < 0;
  // Sized before the loop, since buildDayCell writes to its entry by index and does not add one.
  days_.resize(kDays);
  for (int k = 0; k < kDays; ++k) buildDayCell(k, nowMs, southern);
}

void WeatherBand::buildDayCell(int k, std::int64_t nowMs, bool southern) {
  DayCell& day = days_[static_cast<std::size_t>(k)];
  // Fixed when the band is built: touchDay later shows the weather for this moment, the present
  // hour k days on, not for the start of that day.
  day.timeMs = nowMs + k * kMsPerDay;
  const CalendarTime date = uses_.game.getTimeAsTable(day.timeMs);

  day.cell = &band_->add<platform::Group>();
  day.cell->name = "day" + std::to_string(k);
  // On a screen 320 wide the cells stand at -143, -103, -63, -23 and 17; the first shares its x
  // with the "Today" label.
  day.cell->x = -screen_.width() / 2 + kFirstDayFromLeft + k * kDaySpacing;
  day.cell->y = kDayY;

  day.label = &day.cell->add<platform::Text>(platform::TextOptions{
      .text = dayCellText(L(weekdayKey(date.weekday)), date.day),
      .font = std::string(fonts().calculator),
      .fontSize = kDayFont,
      .align = platform::TextAlign::Center});
  // The phase is worked out for the cell's own date, so neighbouring cells can show different
  // pictures.
  day.moon = &uses_.ui.services().assets.newImageRect(
      *day.cell, AssetClass::Moon, getMoonPhase(date.year, date.month, date.day).phase, kMoonSize,
      kMoonSize);
  day.moon->y = kMoonBelowLabel;
  day.moon->blendMode = BlendMode::Add;
  day.moon->setFilter(platform::Filter(platform::FilterKind::Blur));
  day.moon->alpha = kMoonAlpha;
  // Seen from the southern hemisphere the moon stands upside down, so the same picture is turned
  // by half.
  if (southern) day.moon->rotation = kSouthernTurn;

  const bool today = k == 0;
  // The same look that lightDay(0) gives, in keeping with selected_ starting at 0. A change to the
  // selected look belongs in both places.
  day.cell->alpha = today ? 1 : kDimAlpha;
  if (today) {
    day.label->setFillColor(yellowAt());
    day.moon->setFillColor(yellowAt());
  }
  // The cell belongs to the display group and may outlive this object; the watch keeps the
  // captured `this` from being used afterwards.
  day.cell->touch.add([this, k](const platform::TouchEvent&) { return touchDay(k); },
                      alive_.watch());
}

void WeatherBand::buildTemperatures() {
  // Starts from the setting, so the letter is right even before the first fill. Later changes
  // reach it through showWeather, which switchUnit calls after storing the new setting.
  auto& unit = addLabel("unit", *band_, inCelsius() ? "C" : "F", kBigFont, kUnitX, kTempY);
  unit.tap.add(
      [this](const platform::TapEvent&) {
        switchUnit();
        return true;
      },
      alive_.watch());
  unit_ = &unit;

  // Anchored at its right end, so a longer reading such as a negative one grows to the left and
  // the degree mark and unit letter stay put.
  addLabel("temp", *band_, kNoReading, kBigFont, kTempRight, kTempY, 1);
  addLabel("degree", *band_, "^", kMarkFont, kDegreeX, kDegreeY);

  auto& high = addLabel("high", *band_, kNoReading, kRangeFont, kRangeX, kHighY, 0);
  high.setFillColor(hexColor(colors::red));
  // At 18 - 5 = 13, above the line of its reading.
  auto& highMark = addLabel("highMark", *band_, "^", kMarkFont, kRangeMarkX, kHighY - kMarkRise);
  highMark.setFillColor(hexColor(colors::red));

  auto& low = addLabel("low", *band_, kNoReading, kRangeFont, kRangeX, kLowY, 0);
  low.setFillColor(hexColor(colors::cyan));
  // At 38 + 5 = 43, as far below its reading as the other mark is above, and turned half round to
  // point down.
  auto& lowMark = addLabel("lowMark", *band_, "^", kMarkFont, kRangeMarkX, kLowY + kMarkRise);
  lowMark.setFillColor(hexColor(colors::cyan));
  lowMark.rotation = 180;
}

void WeatherBand::buildSunBar() {
  // The group's origin is the left tick, so fillSunBar can place a mark by its share of
  // kSunBarSpan alone.
  sunBar_ = &band_->add<platform::Group>();
  sunBar_->name = "sunBar";
  sunBar_->x = kSunBarLeft;
  sunBar_->y = kSunBarY;
  sunBar_->add<platform::Line>(platform::Point{0, -kTickHalf}, platform::Point{0, kTickHalf});
  sunBar_->add<platform::Line>(platform::Point{kSunBarSpan, -kTickHalf},
                               platform::Point{kSunBarSpan, kTickHalf});
  sunBar_->add<platform::Line>(platform::Point{0, 0}, platform::Point{kSunBarSpan, 0});

  // Despite their names these are the left and right ends of the bar: fillSunBar writes into them
  // whatever two times sunBarOf returns.
  addLabel("sunrise", *sunBar_, kNoTime, kSunLabelFont, 0, kSunLabelBelow);
  addLabel("sunset", *sunBar_, kNoTime, kSunLabelFont, kSunBarSpan, kSunLabelBelow);

  assets::AssetManager& assets = uses_.ui.services().assets;
  sun_ = &assets.newImageRect(*sunBar_, AssetClass::Weather, "sun", kMarkSize, kMarkSize);
  // Hidden along with the star until fillSunBar knows which of the two applies.
  sun_->isVisible = false;
  star_ = &assets.newImageRect(*sunBar_, AssetClass::Weather, "star", kMarkSize, kMarkSize);
  star_->isVisible = false;
}

void WeatherBand::buildWindAndPrecipitation() {
  // The shared right end of the five labels, which are anchored at 1: 120 on a screen 320 wide.
  const double windX = screen_.width() / 2 - kWindFromRight;
  addLabel("windTitle", *band_, L("WIND INFO"), kWindTitleFont, windX, kWindTitleY, 1);
  addLabel("windSpeed", *band_, kNoWind, kWindSpeedFont, windX, kWindSpeedY, 1);
  // showWeather replaces this with km/h or mph even when the report has no wind.
  addLabel("windUnit", *band_, kNoWind, kWindUnitFont, windX, kWindUnitY, 1);
  addLabel("windDirection", *band_, kNoReading, kWindDirectionFont, windX, kWindDirectionY, 1);
  addLabel("windIntensity", *band_, kNoReading, kWindIntensityFont, windX, kWindIntensityY, 1);

  // A group of its own, so that toBack in newPrecipitationIcon puts the icon behind this label and
  // not behind the band's strip.
  precipitation_ = &band_->add<platform::Group>();
  precipitation_->name = "precipitation";
  precipitation_->x = screen_.width() / 2 - kPrecipitationFromRight;
  umbrella_ = &newPrecipitationIcon("umbrella");
  addLabel("precipitation", *precipitation_, kNoPrecipitation, kPrecipitationFont, 0,
           kPrecipitationLabelY);
}

// Needs precipitation_ to exist. It records the id but neither removes the former icon nor sets
// umbrella_; both are left to the caller, as fillPrecipitation does when the kind changes.
platform::Image& WeatherBand::newPrecipitationIcon(std::string_view id) {
  auto& icon = uses_.ui.services().assets.newImageRect(
      *precipitation_, AssetClass::Weather, std::string(id), kPrecipitationIconSize,
      kPrecipitationIconSize);
  icon.y = kPrecipitationIconY;
  icon.name = std::string(id);
  icon.toBack();  // under the label
  precipitationId_ = std::string(id);
  return icon;
}

void WeatherBand::buildTicker() {
  auto& shade = band_->add<platform::Rect>(screen_.width(), kTickerHeight);
  // The shade is centred at 66 and 12 high, so it runs from 60 to 72, starting right where the
  // strip ends.
  shade.y = kTickerY;
  shade.setFillColor(platform::Color::black());
  shade.blendMode = BlendMode::Multiply;
  shade.alpha = kTickerShadeAlpha;

  const std::string& news = uses_.game.getNewsTicker();
  auto& ticker = band_->add<platform::Text>(platform::TextOptions{
      .text = news, .font = std::string(fonts().text), .fontSize = kTickerFont});
  // With the anchor at the left end, x is where the text begins, which scrollTicker counts on for
  // both ends of its run.
  ticker.anchorX = 0;
  ticker.x = screen_.width() / 2 + kTickerStartBeyond;
  ticker.y = kTickerY;
  ticker.setFillColor(yellowAt());
  ticker.name = "ticker";
  // Filed by hand, as this text uses another font and does not come from addLabel; scrollTicker
  // finds it by this name.
  labels_["ticker"] = &ticker;
  // An estimate from the length in bytes, not a measured width: 100 bytes give 606. A character
  // stored in several bytes counts several times. Only the scroll's end depends on it.
  tickerWidth_ = kTickerPerByte * static_cast<double>(news.size()) + kTickerPadding;

  auto& bar = uses_.ui.services().assets.newImageRect(*band_, AssetClass::Menu, "hbarBlack",
                                                      screen_.width(), kTickerBarHeight);
  // Centred at 66 + 7 = 73, so the thin bar covers 72 to 74 and closes off the shade's lower edge.
  bar.y = kTickerY + (kTickerHeight + kTickerBarHeight) / 2;
}

}  // namespace vostrel::scenes::home
