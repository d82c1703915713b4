#pragma once
// Layout values of the overlays' lists and columns, and grouping of objects made elsewhere.
#include "util/patches_tags.hpp"
#include "platform/display/group.hpp"

namespace vostrel::ui {

// The y of row `row` of an overlay's list: rows 50 apart, row 1 at 74.
constexpr double getVerticleSlot(double row) { return 25 + (50 * row - 1); }

// A quarter of the content width, its centre and three quarters (the 480-wide design area).
inline constexpr double kLayoutContentWidth = 480;
inline constexpr double leftColumn = kLayoutContentWidth / 4;
inline constexpr double centerColumn = kLayoutContentWidth / 2;
inline constexpr double rightColumn = kLayoutContentWidth * 3 / 4;

// A new group on top of `parent` holding the objects, moved into it in the order given.
// Objects that have left the display stay out.
template <class... Objects>
platform::Group& makeGroup(MadeAt parent, Objects&... objects) {
  platform::Group& group = make<platform::Group>(parent);
  (group.insert(objects), ...);
  return group;
}

}  // namespace vostrel::ui
