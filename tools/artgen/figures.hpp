#pragma once
// The unit figures: a silhouette by family in a 90 x 160 frame (9 : 16, the token's shape),
// standing on the line y 144 where the token's anchor is, in the colours of its side and kind,
// with the unit's name on a plate below the feet.
#include <cairo.h>

#include "brush.hpp"
#include "unit_kinds.hpp"

namespace artgen {

inline constexpr double kFrameWidth = 90, kFrameHeight = 160, kGroundY = 144;

// The figure alone, in frame units under the current transform.
void drawFigure(const Brush& brush, const UnitKind& unit);
// The name plate under the feet, its text mirrored for a picture the game shows mirrored.
// False when the font lacks a glyph of the name.
struct Plate {
  double centreY, width, height;
  bool mirrored = false;
};
bool drawNamePlate(cairo_t* cr, const UnitKind& unit, const Plate& plate);

// The part of the frame a square portrait shows: the head and shoulders, or what stands for
// them in the family.
struct Bust {
  double centreX, centreY, size;
};
Bust bustOf(vostrel::assets::looks::Family family);

}  // namespace artgen
