#pragma once
// The credits roll: the rows of the "credits" table drawn one under the other, 20 apart, in a
// group that starts at the bottom edge of the screen and climbs out over the top in a fixed
// time however many rows there are (a longer table climbs faster).
#include <functional>
#include <string>

#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"

namespace vostrel::scenes::credits {

inline constexpr double kRowHeight = 20;
inline constexpr double kRollMs = 6000;
inline constexpr double kRollEndsAbove = 50;  // the roll's last position: this far above its height
// The person rows' two columns, each this far from the centre line.
inline constexpr double kPersonColumnGap = 40;
inline constexpr double kPersonFontSize = 10;
inline constexpr double kCategoryFontSize = 15;
inline constexpr double kMessageFontSize = 20;

// Draws the rows into `roll`, row n (counted from 1) at 20 × n below its origin, so the first
// starts out under the edge. A row of another type keeps its slot empty; a row that is not a
// record or lacks a text its type needs is logged and keeps its slot empty too.
void drawRows(platform::Group& roll, const platform::Json& rows);

// Adds the roll on top of `parent` at the bottom centre of `screen`, filled with `rows` (a list;
// anything else is logged and rolls nothing), and starts it on the screen's tweens. At its end
// the group is removed and `passed` runs; neither happens once the visit has ended.
platform::Group& startRoll(nav::SceneScreen& screen, platform::Group& parent,
                           const platform::Bounds& bounds, const platform::Json& rows,
                           std::function<void()> passed);

}  // namespace vostrel::scenes::credits
