/*
 * Lays the login bonus table out as a two-row calendar and later marks a single day as collected.
 * Each table entry becomes a cell built from two siblings, a face group and a stamp text, so that
 * the face can be dimmed or flicker without touching the stamp. The returned records hold
 * references to both, and stampDay works on such a record after the drawing is done. A table that
 * isn't an array gives an empty calendar and no records.
 */
#include "overlays/bonus/bonus_calendar.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/geometry.hpp"
#include "ui/animations.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::size_t kUpperRowDays = 4;
constexpr double kCellWidth = 100;
constexpr double kUpperRowY = -55;  // from the calendar's centre
constexpr double kLowerRowY = 55;
constexpr double kLabelY = -32;     // from the cell's centre
constexpr double kLabelSize = 14;
constexpr double kIconSize = 40;
constexpr double kAmountY = 32;
constexpr double kAmountSize = 14;
constexpr double kStampSize = 24;

platform::Text& cellText(platform::Group& into, const std::string& words, const std::string& font,
                         double size, std::uint32_t colour, double y) {
  auto& text = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = font, .fontSize = size});
  text.setFillColor(hexColor(colour));
  text.y = y;
  return text;
}

// Anything but an object with a numeric "cash" gives none, and drawDay then leaves out both the
// icon and the amount.
std::optional<double> cashOf(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto cash = entry.find("cash");
  if (cash == entry.end() || !cash->is_number()) return std::nullopt;
  return cash->get<double>();
}

// The cell's centre: the upper row holds the first days, the lower one the rest, each centred.
platform::Point cellAt(std::size_t index, std::size_t days) {
  const bool upper = index < kUpperRowDays;
  // The subtraction runs only for an index of 4 or more, so days exceeds 4 there and the unsigned
  // result can't wrap.
  const std::size_t inRow = upper ? std::min(days, kUpperRowDays) : days - kUpperRowDays;
  const std::size_t place = upper ? index : index - kUpperRowDays;
  // With 7 days the upper row has 4 cells starting at x -150 and the lower one 3 starting at -100,
  // so index 5 (place 1) lands at x 0, y 55.
  const double left = -kCellWidth * (static_cast<double>(inRow) - 1) / 2;
  return {left + kCellWidth * static_cast<double>(place), upper ? kUpperRowY : kLowerRowY};
}

CalendarDay drawDay(platform::Group& calendar, const CalendarLooks& looks, const Json& entry,
                    int day, platform::Point at, int accumulation) {
  auto& cell = calendar.add<platform::Group>();
  cell.x = at.x;
  cell.y = at.y;
  auto& face = cell.add<platform::Group>();
  const std::string font(fonts().text);
  cellText(face, L(kDayText) + std::to_string(day), font, kLabelSize, colors::white, kLabelY);
  CalendarDay made{.day = day, .cash = cashOf(entry), .face = face, .stamp = {}, .stamped = false};
  if (made.cash) {
    looks.assets.newImageRect(face, assets::AssetClass::Icons, "cash", kIconSize, kIconSize);
    cellText(face, util::formatCash(*made.cash), std::string(fonts().calculator), kAmountSize,
             colors::yellowDark, kAmountY);
  }
  // The stamp is made for uncollected days too, at alpha 0, so stampDay has a text to fade in.
  auto& stamp = cellText(cell, L(kStampText), font, kStampSize, colors::red, 0);
  stamp.rotation = kStampTilt;
  made.stamp = stamp;
  // The streak day itself stays unstamped: at accumulation 3, days 1 and 2 are stamped and day 3
  // is left for stampDay.
  made.stamped = day < accumulation;
  stamp.alpha = made.stamped ? 1 : 0;
  face.alpha = made.stamped ? kStampedAlpha : kBrightAlpha;
  if (!made.stamped) ui::makeNeon(looks.tweens, face, looks.random);
  return made;
}

}  // namespace

std::vector<CalendarDay> drawLoginBonusList(platform::Group& into, const CalendarLooks& looks,
                                            const Json& table, int accumulation, double x,
                                            double y) {
  auto& calendar = into.add<platform::Group>();
  calendar.x = x;
  calendar.y = y;
  std::vector<CalendarDay> days;
  if (!table.is_array()) return days;
  for (std::size_t k = 0; k < table.size(); ++k) {
    days.push_back(drawDay(calendar, looks, table[k], static_cast<int>(k) + 1,
                           cellAt(k, table.size()), accumulation));
  }
  return days;
}

void stampDay(CalendarDay& day, platform::Tweens& tweens, std::function<void()> done) {
  platform::Group* face = day.face.get();
  platform::Text* stamp = day.stamp.get();
  // The references are empty once the cell is gone; the record then stays unstamped and `done` is
  // not called.
  if (!face || !stamp) return;
  day.stamped = true;
  // Has to come before the dimming tween, or the flicker would go on changing the same alpha.
  tweens.cancel(*face);  // the flicker
  tweens.to(*face, {{platform::Property::Alpha, kStampedAlpha}}, {.time = kStampFadeMs});
  stamp->alpha = 0;
  // `done` hangs on the stamp's tween, which runs as long as the face's, so it comes when both
  // fades are due to end.
  tweens.to(*stamp, {{platform::Property::Alpha, 1}},
            {.time = kStampFadeMs,
             .onComplete = [done = std::move(done)](platform::DisplayObject&) {
               if (done) done();
             }});
}

}  // namespace vostrel::overlays
