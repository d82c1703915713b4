/*
 * Paints a unit as simple shapes chosen by its family and coloured by its side and kind, and
 * separately its name plate. drawFigure packs brush, colours and side into a Paint and hands it to
 * one painter per family; the painters share the helpers for eyes, horns and star. Parts are
 * painted back to front, so the order of calls decides what covers what, and no path is left over
 * from one part to the next. Coordinates are fixed, with y growing downwards, and what stands on
 * the ground takes its height from kGroundY.
 */
#include "figures.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {
namespace looks = vostrel::assets::looks;
using looks::Family;
using looks::Side;
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kWhite{1, 1, 1}, kInk{0.08, 0.08, 0.1}, kSkin{0.93, 0.78, 0.65},
    kGlow{1, 0.85, 0.2};

// Made for one drawFigure call: the brush is held by reference and must outlive it.
struct Paint {
  const Brush& brush;
  looks::FigureColours c;
  Side side;
};

// Eyes: the heroes' and the civilians' friendly, the enemies' glowing slits.
void eyes(const Paint& p, double cx, double cy, double gap, double r) {
  cairo_t* cr = p.brush.cr();
  for (double dx : {-gap, gap}) {
    if (p.side == Side::Enemies) {
      ellipse(cr, cx + dx, cy, r * 1.3, r * 0.6);
      p.brush.fill(kGlow);
    } else {
      cairo_arc(cr, cx + dx, cy, r, 0, 2 * kPi);
      p.brush.fill(kWhite);
      // The pupil sits a fifth of the radius to the right, so the figure looks that way: an eye of
      // radius 2.4 gets a pupil of 1.2, moved by 0.48.
      cairo_arc(cr, cx + dx + r * 0.2, cy, r * 0.5, 0, 2 * kPi);
      p.brush.fill(kInk);
    }
  }
}

// The side's mark on a figure: a star for the heroes, horns for the enemies.
void sideMark(const Paint& p, double cx, double cy, double size) {
  cairo_t* cr = p.brush.cr();
  if (p.side == Side::Heroes) {
    for (int k = 0; k < 10; ++k) {
      // Ten points 36 degrees apart, the first straight up, alternate between the outer and inner
      // radius: size 7 gives 7 and 3.15. The first cairo_line_to acts as a move only while the
      // path is empty, so callers must have painted their last shape before this.
      const double a = -kPi / 2 + k * kPi / 5;
      const double r = k % 2 == 0 ? size : size * 0.45;
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    p.brush.fill(kWhite);
  }
}

// Called before the head is painted, which then hides the roots and leaves the tips standing out.
// With top 30 and spread 14 the tips are at y 22, and x 31 and 59.
void horns(const Paint& p, double cx, double top, double spread) {
  if (p.side != Side::Enemies) return;
  cairo_t* cr = p.brush.cr();
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + s * spread * 0.4, top + 4);
    cairo_line_to(cr, cx + s * spread, top - 8);
    cairo_line_to(cr, cx + s * spread * 0.9, top + 6);
    cairo_close_path(cr);
    p.brush.fill(p.c.trim);
  }
}

void humanoid(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  for (double x : {34.0, 47.0}) {  // legs
    roundedRect(cr, x, 104, 9, kGroundY - 104, 3);
    p.brush.fill(p.c.trim);
  }
  for (double x : {19.0, 63.0}) {  // arms
    roundedRect(cr, x, 60, 8, 40, 4);
    p.brush.fill(p.c.trim);
  }
  roundedRect(cr, 27, 56, 36, 52, 8);  // torso
  p.brush.fill(p.c.body);
  roundedRect(cr, 27, 94, 36, 6, 1);  // belt
  p.brush.fill(p.c.accent);
  sideMark(p, 45, 72, 7);
  horns(p, 45, 30, 14);
  cairo_arc(cr, 45, 42, 13, 0, 2 * kPi);  // head
  p.brush.fill(p.side == Side::Enemies ? mix(p.c.body, kInk, 0.35) : kSkin);
  // From pi to two pi is the upper half, as y grows downwards. The fill closes it with a straight
  // edge at y 38, clear of the eyes at 44.
  cairo_arc(cr, 45, 38, 13.5, kPi, 2 * kPi);  // hair or hood
  p.brush.fill(p.side == Side::Enemies ? p.c.trim : p.c.accent);
  eyes(p, 45, 44, 5, 2.4);
}

void civilian(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  for (double x : {37.0, 46.0}) {
    roundedRect(cr, x, 118, 7, kGroundY - 118, 3);
    p.brush.fill(p.c.trim);
  }
  cairo_move_to(cr, 33, 58);  // a long coat, wider at the hem
  cairo_line_to(cr, 57, 58);
  // The hem at 122 covers the tops of the legs, which start at 118, so no gap shows between them.
  cairo_line_to(cr, 66, 122);
  cairo_line_to(cr, 24, 122);
  cairo_close_path(cr);
  p.brush.fill(p.c.body);
  roundedRect(cr, 41, 58, 8, 30, 2);  // scarf
  p.brush.fill(p.c.accent);
  cairo_arc(cr, 45, 44, 12, 0, 2 * kPi);
  p.brush.fill(kSkin);
  roundedRect(cr, 30, 26, 30, 8, 2);  // a hat with a brim
  p.brush.fill(p.c.trim);
  roundedRect(cr, 36, 16, 18, 12, 3);
  p.brush.fill(p.c.trim);
  eyes(p, 45, 46, 4.5, 2.2);
}

void beast(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  for (double x : {20.0, 32.0, 56.0, 66.0}) {  // legs
    roundedRect(cr, x, 112, 7, kGroundY - 112, 3);
    p.brush.fill(p.c.trim);
  }
  cairo_move_to(cr, 16, 106);  // tail
  cairo_curve_to(cr, 4, 100, 6, 82, 12, 78);
  p.brush.stroke(p.c.trim, 4);
  // Painted after the tail and legs to cover where they join the body.
  ellipse(cr, 42, 108, 30, 15);  // body
  p.brush.fill(p.c.body);
  ellipse(cr, 42, 113, 18, 6);  // markings
  p.brush.fill(p.c.accent);
  for (double x : {66.0, 80.0}) {  // ears
    cairo_move_to(cr, x - 5, 88);
    cairo_line_to(cr, x, 74);
    cairo_line_to(cr, x + 4, 88);
    cairo_close_path(cr);
    p.brush.fill(p.c.trim);
  }
  cairo_arc(cr, 72, 94, 12, 0, 2 * kPi);  // head
  p.brush.fill(p.c.body);
  // Two units right of the head's centre, so the beast faces right, away from its tail.
  eyes(p, 74, 93, 4.5, 2.2);
  sideMark(p, 42, 104, 6);
}

void flier(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  // Each pass mirrors the wing about x 45. The tips reach x 2 and 88, and the body painted later
  // covers the roots.
  for (double s : {-1.0, 1.0}) {  // wings
    cairo_move_to(cr, 45 + s * 6, 60);
    cairo_curve_to(cr, 45 + s * 20, 30, 45 + s * 38, 34, 45 + s * 43, 40);
    cairo_line_to(cr, 45 + s * 34, 66);
    cairo_line_to(cr, 45 + s * 26, 60);
    cairo_line_to(cr, 45 + s * 18, 82);
    cairo_line_to(cr, 45 + s * 6, 84);
    cairo_close_path(cr);
    p.brush.fill(p.c.trim);
  }
  cairo_move_to(cr, 45, 90);  // tail, hanging down to the ground it hovers over
  cairo_curve_to(cr, 38, 108, 52, 118, 45, 130);
  p.brush.stroke(p.c.trim, 3);
  ellipse(cr, 45, 72, 12, 20);  // body
  p.brush.fill(p.c.body);
  ellipse(cr, 45, 78, 6, 10);
  p.brush.fill(p.c.accent);
  horns(p, 45, 44, 10);
  cairo_arc(cr, 45, 50, 10, 0, 2 * kPi);
  p.brush.fill(p.c.body);
  eyes(p, 45, 50, 4, 2);
  sideMark(p, 45, 72, 5);
  ellipse(cr, 45, kGroundY - 2, 14, 3);  // where it hovers
  // The half alpha holds only for the coloured picture; a silhouette brush paints this spot as
  // solid as the body.
  p.brush.fill(p.c.trim, 0.5);
}

void swarm(const Paint& p) {
  // A cloud of small bodies, each with its eyes.
  constexpr std::array<std::array<double, 3>, 7> kBodies{{{45, 122, 12},
                                                          {24, 108, 9},
                                                          {66, 104, 10},
                                                          {40, 88, 9},
                                                          {60, 74, 8},
                                                          {26, 70, 7},
                                                          {46, 56, 7}}};
  cairo_t* cr = p.brush.cr();
  for (std::size_t k = 0; k < kBodies.size(); ++k) {
    const auto [x, y, r] = kBodies[k];
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // Bodies 1 and 4 of the seven, counted from 0, take the accent colour.
    p.brush.fill(k % 3 == 1 ? p.c.accent : p.c.body);
    // Eyes scale with the body: radius 12 gives eyes of 2.4, set 4.56 either side and 1.8 above
    // the centre.
    eyes(p, x, y - r * 0.15, r * 0.38, r * 0.2);
  }
  sideMark(p, 45, 122, 5);
}

void object(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  roundedRect(cr, 14, 82, 62, kGroundY - 82, 4);  // a crate
  p.brush.fill(p.c.body);
  // The fill used up the path, so the box is laid again for its border.
  roundedRect(cr, 14, 82, 62, kGroundY - 82, 4);
  p.brush.stroke(p.c.trim, 4);
  cairo_move_to(cr, 18, 86);  // its planks
  cairo_line_to(cr, 72, kGroundY - 4);
  // A second move keeps the two planks apart, so one stroke paints both without a line joining
  // them.
  cairo_move_to(cr, 72, 86);
  cairo_line_to(cr, 18, kGroundY - 4);
  p.brush.stroke(p.c.trim, 4);
  roundedRect(cr, 14, 108, 62, 8, 1);  // the kind's band
  p.brush.fill(p.c.accent);
}

void wall(const Paint& p) {
  cairo_t* cr = p.brush.cr();
  roundedRect(cr, 3, 94, 84, kGroundY - 94, 2);
  p.brush.fill(p.c.body);
  // The joints lie within the filled wall, so a silhouette has no use for them.
  if (!p.brush.silhouette()) {  // brick joints
    for (int row = 0; row < 4; ++row) {
      const double y = 94 + row * 12.5;
      cairo_move_to(cr, 3, y);
      cairo_line_to(cr, 87, y);
      // Odd rows start half a brick (10.5) further in, so the joints alternate: 3, 24, 45, 66 in
      // one row, 13.5, 34.5, 55.5, 76.5 in the next.
      for (double x = 3 + (row % 2) * 10.5; x < 87; x += 21) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 12.5);
      }
    }
    p.brush.stroke(p.c.trim, 1.5);
  }
  // Overhangs the wall by 3 on both sides and hides its top joint, at y 94.
  roundedRect(cr, 0, 88, 90, 8, 2);  // coping
  p.brush.fill(p.c.accent);
}

}  // namespace

void drawFigure(const Brush& brush, const UnitKind& unit) {
  const Paint p{brush, looks::figureColours(unit.side, unit.kind), unit.side};
  // There is no default: a family added without a case here draws nothing.
  switch (unit.family) {
    case Family::Humanoid: humanoid(p); break;
    case Family::Civilian: civilian(p); break;
    case Family::Beast: beast(p); break;
    case Family::Flier: flier(p); break;
    case Family::Swarm: swarm(p); break;
    case Family::Object: object(p); break;
    case Family::Wall: wall(p); break;
  }
}

bool drawNamePlate(cairo_t* cr, const UnitKind& unit, const Plate& plate) {
  const looks::FigureColours c = looks::figureColours(unit.side, unit.kind);
  const double h = plate.height;
  roundedRect(cr, kFrameWidth / 2 - plate.width / 2, plate.centreY - h / 2, plate.width, h, h / 3);
  setColour(cr, c.plate, 0.9);
  cairo_fill_preserve(cr);
  setColour(cr, c.body);
  cairo_set_line_width(cr, h / 10);
  cairo_stroke(cr);
  cairo_save(cr);
  if (plate.mirrored) {  // about the plate's centre line, which is the frame's
    // Together these send x to kFrameWidth - x, so the name is written backwards and reads
    // properly once the picture is flipped. The plate itself is symmetrical and needs no
    // mirroring.
    cairo_translate(cr, kFrameWidth, 0);
    cairo_scale(cr, -1, 1);
  }
  // Leaves 0.3 of the height free at either end: a plate 100 by 20 gives the name 88 of width at
  // size 12.4. A missing glyph makes the result false, but the plate is still painted.
  const bool complete = drawText(
      cr, unit.name, {kFrameWidth / 2, plate.centreY, plate.width - h * 0.6, h * 0.62}, {1, 1, 1});
  cairo_restore(cr);
  return complete;
}

// The numbers belong to the coordinates used by the painters above, so a figure whose shape moves
// may need its row changed too. The beast starts with 56 where the others have 45, as its head is
// off to the right at x 72.
Bust bustOf(Family family) {
  switch (family) {
    case Family::Humanoid: return {45, 56, 72};
    case Family::Civilian: return {45, 54, 72};
    case Family::Beast: return {56, 100, 72};
    case Family::Flier: return {45, 62, 90};
    case Family::Swarm: return {45, 90, 100};
    case Family::Object: return {45, 112, 80};
    case Family::Wall: return {45, 114, 90};
  }
  // Reached only by a value outside the listed families; without it the function would end with no
  // result.
  return {45, 80, 90};
}

}  // namespace artgen
