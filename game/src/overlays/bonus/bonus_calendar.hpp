#pragma once
// The login bonus's calendar: one cell a streak day of the bonus table, days 1 to 4 in the
// upper row and the rest in the lower one. A cell shows "Day " and its number and, for a cash
// day, the cash icon with the amount under it. Days before the streak day are dimmed and
// stamped "Collect"; the streak day and those after it are bright and flicker. stampDay
// stamps one more day as the collection's effect does.
#include <functional>
#include <optional>
#include <vector>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr const char* kDayText = "Day ";
inline constexpr const char* kStampText = "Collect";
inline constexpr double kStampedAlpha = 0.3;
inline constexpr double kBrightAlpha = 0.8;
inline constexpr double kStampTilt = -20;  // degrees, anticlockwise
inline constexpr double kStampFadeMs = 300;

struct CalendarDay {
  int day = 1;
  std::optional<double> cash;                 // none: an entry of another kind
  platform::Ref<platform::Group> face;        // the label, the icon and the amount
  platform::Ref<platform::Text> stamp;        // shown once the day is collected
  bool stamped = false;
};

struct CalendarLooks {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  Random& random;  // the flicker
};

// The calendar of `table` at streak day `accumulation`, drawn into `into` around (x, y).
std::vector<CalendarDay> drawLoginBonusList(platform::Group& into, const CalendarLooks& looks,
                                            const platform::Json& table, int accumulation,
                                            double x, double y);

// The stamp fades in while the day dims; then `done`, unless the day's cell has gone.
void stampDay(CalendarDay& day, platform::Tweens& tweens, std::function<void()> done);

}  // namespace vostrel::overlays
